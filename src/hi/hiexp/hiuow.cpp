#include "hi/hiuow.h"

#include <map>

#include "objs/undo.h"

namespace {

struct Seam {
    std::vector<std::string> calls;
    std::map<std::string, uint32_t> failures;
    HiUowObserver observer = nullptr;
};

Seam& seam()
{
    static Seam s;
    return s;
}

uint32_t record(const std::string& name, const std::string& line)
{
    seam().calls.push_back(line);
    if (seam().observer)
        seam().observer(line);
    auto found = seam().failures.find(name);
    return found == seam().failures.end() ? 0 : found->second;
}

void freeMenuIfAny()
{
    if (!undo_menuIsEmpty())
        undo_freeMenu();
}

} // namespace

uint32_t hiUOWEnd()
{
    if (const uint32_t rc = record("hiUOWEnd", "hiUOWEnd"))
        return rc;
    freeMenuIfAny();
    undo_moveInProgressToMenu();
    return 0;
}

uint32_t hiUOWBackout()
{
    return record("hiUOWBackout", "hiUOWBackout");
}

uint32_t hiUOWCommitMenuUOW(int32_t freeMenu)
{
    if (const uint32_t rc = record("hiUOWCommitMenuUOW", "hiUOWCommitMenuUOW(" + std::to_string(freeMenu) + ")"))
        return rc;
    if (freeMenu)
        freeMenuIfAny();
    return 0;
}

uint32_t hiUOWBackoutMenuUOW()
{
    return record("hiUOWBackoutMenuUOW", "hiUOWBackoutMenuUOW");
}

uint32_t hiUOWBeginHOMUpdate()
{
    return record("hiUOWBeginHOMUpdate", "hiUOWBeginHOMUpdate");
}

const std::vector<std::string>& hiuow_calls()
{
    return seam().calls;
}

void hiuow_clear()
{
    seam().calls.clear();
    seam().failures.clear();
}

void hiuow_setFailure(const std::string& name, uint32_t code)
{
    if (code)
        seam().failures[name] = code;
    else
        seam().failures.erase(name);
}

HiUowObserver hiuow_setObserver(HiUowObserver observer)
{
    HiUowObserver previous = seam().observer;
    seam().observer = observer;
    return previous;
}
