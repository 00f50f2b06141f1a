// Tables made before their turn: what their records tell is kept with their
// lines and given out at the turn, in the order it came, so that a table
// made early (or on another thread) is written, listed and shown as if it
// had been made then.
#include <string>
#include <string_view>
#include <utility>

#include "di/ieerrmgr.h"
#include "di/ieprogress.h"
#include "exportint.h"

thread_local ExportThreadState t_export;

void export_holdInto(ExportHeldLines* held)
{
    t_export.held = held;
}

void export_note(ExportHeldNote::Kind kind, int32_t value, std::string text)
{
    ExportHeldLines& held = *t_export.held;
    held.notes.push_back(
        ExportHeldNote{kind, value, static_cast<uint32_t>(held.ends.size()), held.step, std::move(text)});
}

void export_message(const char* text, int32_t severity)
{
    if (t_export.held != nullptr)
        export_note(ExportHeldNote::Kind::Message, severity, text);
    else
        ieErrMgr_exportMessage(text, severity);
}

void export_progressStart(const char* text, int32_t total)
{
    if (t_export.held != nullptr)
        export_note(ExportHeldNote::Kind::Progress, total, text);
    else
        ieProgress_start(text, total);
}

void export_progressAdvance(int32_t steps)
{
    if (t_export.held != nullptr)
        export_note(ExportHeldNote::Kind::Advance, steps, std::string());
    else
        ieProgress_advance(steps);
}

void export_tellAnyway()
{
    if (ExportHeldLines* held = t_export.held) {
        held->toldAnyway = held->notes.size();
        held->toldAnywaySteps = held->step;
    }
}

namespace {

void exportGiveOut(const ExportHeldNote& note)
{
    switch (note.kind) {
    case ExportHeldNote::Kind::Message:
        ieErrMgr_exportMessage(note.text.c_str(), note.value);
        break;
    case ExportHeldNote::Kind::Refusal:
        export_listRefusal(note.text);
        break;
    case ExportHeldNote::Kind::NotUnique:
        export_keepNotUnique(note.text);
        break;
    case ExportHeldNote::Kind::Progress:
        ieProgress_start(note.text.c_str(), note.value);
        break;
    case ExportHeldNote::Kind::Advance:
        ieProgress_advance(note.value);
        break;
    }
}

} // namespace

int32_t export_writeHeld(ieExportFile* file, const ExportHeldLines& held)
{
    uint32_t stepped = 0;
    const auto stepTo = [&stepped](uint32_t steps) {
        for (; stepped < steps; ++stepped)
            ieProgress_step();
    };
    // The lines go out in runs between the notes: a write that fails lists
    // what the table had listed up to that line.
    uint32_t written = 0;
    uint32_t kept = 0;
    const auto writeKept = [&] {
        const std::string_view run(held.file.pending.data() + written, kept - written);
        written = kept;
        return run.empty() || export_writeBytes(file, run) != 0;
    };
    // After a failed write only what the table tells anyway follows, its
    // progress from where the failure left it.
    const auto failed = [&] {
        if (held.toldAnyway == SIZE_MAX)
            return 0;
        const uint32_t at = stepped;
        for (size_t i = held.toldAnyway; i < held.notes.size(); ++i) {
            stepTo(at + (held.notes[i].steps - held.toldAnywaySteps));
            exportGiveOut(held.notes[i]);
        }
        stepTo(at + (held.step - held.toldAnywaySteps));
        return 0;
    };
    size_t line = 0;
    for (const ExportHeldNote& note : held.notes) {
        for (; line < note.line; ++line) {
            stepTo(held.steps[line]);
            kept = held.ends[line];
        }
        if (!writeKept())
            return failed();
        stepTo(note.steps);
        exportGiveOut(note);
    }
    for (; line < held.ends.size(); ++line) {
        stepTo(held.steps[line]);
        kept = held.ends[line];
    }
    if (!writeKept())
        return failed();
    stepTo(held.step);
    return held.result;
}
