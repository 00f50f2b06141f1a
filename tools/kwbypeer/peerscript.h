// The script of the package peer: one step a line, blank lines and lines
// starting with '#' ignored; numbers are decimal, bytes are hexadecimal
// digits in pairs (blanks between pairs allowed).
//
//   expect TYPE [BYTES]           receive a package of TYPE whose body starts with BYTES
//   send TYPE FLAGS SEQ [BYTES]   send a package as given; the checksum is computed
//   raw BYTES                     send the bytes as they are
//   closeafter K                  the next send stops after K bytes and closes the connection
//   flip OFFSET                   the next send goes with its byte at OFFSET inverted
//   stall MS                      wait MS milliseconds, ending early when the other end closes
//   skip N                        receive N bytes as they come, unread and unacknowledged, so
//                                 that the script can answer with an acknowledgement of its own
//   serve CFGFILE                 serve (the server loop) under the serving configuration of the file
//   started SEQ PORT KEY          answer the last start-agent request received: the agent's port and key,
//                                 enciphered under the client key that the request carried
//   agentkey KEY                  from now on, read the identity blocks of the requests to the agent
//                                 deciphered under the agent key, one cipher running on from request to request
//
// A start-agent request that `expect` receives is deciphered, so that BYTES
// match the agent parameters behind the client key. KEY is eight words of
// eight hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct t_ypeerstep {
    enum Kind { expect, send, raw, closeAfter, flip, stall, skip, serve, started, agentKey };
    Kind kind;
    uint32_t type = 0;
    uint32_t flags = 0;
    uint32_t seqNo = 0;
    // closeafter's K, flip's OFFSET, stall's MS, skip's N, started's PORT.
    uint32_t count = 0;
    std::vector<uint8_t> bytes;
    std::string file;
    // Where it stands in the script, for messages.
    int32_t line = 0;
};

// Steps from the script's text; false with a message naming the line when
// a line is not a step.
bool parsePeerScript(const std::string& text, std::vector<t_ypeerstep>& steps, std::string& error);
// The same from a file; false also when it cannot be read.
bool readPeerScript(const std::string& fileName, std::vector<t_ypeerstep>& steps, std::string& error);

// The wire bytes of a package: header with magic, total length, flags,
// type, sequence number and checksum, then the body.
std::vector<uint8_t> peerPackageBytes(uint32_t type, uint32_t flags, uint32_t seqNo, const std::vector<uint8_t>& body);
