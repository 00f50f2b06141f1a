// The call log of the stand-ins: each function that stands in for one still
// to be built records its call here, one line per call with its arguments,
// so that tests see the order in which the program calls them. Building the
// real function deletes its stand-in and its lines.
#pragma once

#include <string>
#include <vector>

void calllog_record(const std::string& line);
const std::vector<std::string>& calllog_entries();
void calllog_clear();

// For its life, the lines go to `into` (emptied first) instead: a real
// function keeps the calls of its own steps apart from its callers' log.
class CallLogDiversion {
public:
    explicit CallLogDiversion(std::vector<std::string>& into);
    ~CallLogDiversion();
    CallLogDiversion(const CallLogDiversion&) = delete;
    CallLogDiversion& operator=(const CallLogDiversion&) = delete;

private:
    std::vector<std::string>* previous_;
};
