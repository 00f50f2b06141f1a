// The serving configuration of the package peer, from an INI file's section
// [serving]:
//   bindAddress=   allowExit=0|1   allowSysCmd=0|1   debugKeyFile=   debugFolder=
// Keys left out keep the defaults of t_yservecfg.
#pragma once

#include <string>

#include "yc1.h"

// False with a message when the file cannot be read or a switch is not 0 or 1.
bool readServeCfg(const std::string& fileName, t_yservecfg& cfg, std::string& error);
