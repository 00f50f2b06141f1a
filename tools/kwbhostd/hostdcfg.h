// The configuration file of kwbhostd, an INI file. Section [dispatcher]:
//   port=                the dispatcher's port; 0: one the system picks
//   receiveTimeout=      seconds a connection may stay silent (30)
//   portMin= portMax=    the agent ports when a request names none
//   firstNumber=         the number in short job names
//   jobNameTemplate=     "+U" stands for the user id
//   skeleton= output=    the job skeleton and the generated job
//   usersFile=           user ids and password hashes (kwbhostd --hash)
//   allowOverrides=0|1   whether a request may name its skeleton, job file
//                        and agent log, then only inside these folders:
//   skeletonFolder= outputFolder= logFolder=
//   allowDebugFlag=0|1   whether a request's debug flag is honoured (logged)
//   keepJob=0|1          keep the generated job, which holds the password
//   agentProgram=        the agent's program file (kwbagent)
//   maxAgentWait=        the longest wait for a new agent, seconds (120)
//   connectRetry=        milliseconds between its connect attempts (1000)
//   logMask=             the log's classes, letters X I E F C D M (XIED)
//   maxClients=          connections served at once (200); a connection
//                        takes its place once its first whole package is
//                        in, and the next one is refused with the busy reply
//   firstPackageTimeout= seconds a new connection has for its first whole
//                        package (10); past them it is dropped
//   maxWaiting=          connections waiting for their first package at
//                        once (1024), and from one peer address
//   maxWaitingPerPeer=   (256); one past these is closed at once
// Section [serving] as for kwbypeer (bindAddress=, debugKeyFile=, ...);
// the bind address is 127.0.0.1 unless configured.
#pragma once

#include <cstdint>
#include <string>

#include "yc1.h"
#include "ydiscfg.h"

struct t_hostdcfg {
    int32_t port = 0;
    uint32_t receiveTimeout = 30;
    int32_t maxClients = 200;
    uint32_t firstPackageTimeout = 10;
    int32_t maxWaiting = 1024;
    int32_t maxWaitingPerPeer = 256;
    std::string logMask = "XIED";
    t_ydiscfg dispatcher;
    t_yservecfg serving;
};

// False with a message when the file cannot be read or a value is not what
// its key takes.
bool readHostdCfg(const std::string& fileName, t_hostdcfg& cfg, std::string& error);
