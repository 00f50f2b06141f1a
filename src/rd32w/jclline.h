// The agent's job from a skeleton: the substitution of tags by values, and
// the check of the skeleton's job cards, so that the password can only land
// once and only inside a job card's parameter field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ylog.h"

// One substitution: the tag, angle brackets included, and its value.
struct t_jclentry {
    static constexpr size_t textSize = 256;
    char tag[textSize];
    char value[textSize];
};

constexpr int32_t jclMaxEntries = 64;
constexpr char jclPasswordTag[] = "<PASSWD>";

// The line with every tag replaced by its value, in one pass from left to
// right: at each place the first entry in table order whose tag stands there
// is replaced, and no value is searched again, so that no value that the
// client sent can bring in a tag (the password's above all). False, and
// nothing in out, when the result does not fit outSize with its terminator.
bool jclSubstitute(const t_jclentry* table, int32_t count, const char* line, char* out, size_t outSize);

// The text of a code of the check.
const char* jclErrorText(int32_t code);

class JclLine {
public:
    static constexpr size_t lineSize = 4096;

    // 0, or a negative code with "line N: text" (the text alone for -7)
    // in errorText. Reads the skeleton from where it stands and rewinds it
    // at the end. Verbose lines are logged with the secret (the password as
    // substituted) and every value after "PASSWORD=" masked.
    static int32_t verify_secure_job_cards(const t_jclentry* table, int32_t count, FILE* skeleton,
                                           char (&errorText)[256], bool verbose, t_ylog* log, const char* secret = "");

    JclLine(const JclLine&) = delete;
    JclLine& operator=(const JclLine&) = delete;
    // The line and card buffers held the password: wiped.
    ~JclLine();

private:
    JclLine(const t_jclentry* table, int32_t count, FILE* skeleton, bool verbose, t_ylog* log, const char* secret);

    // 1 with the next line, 0 at the end, -1 or -2.
    int32_t readLine();
    // The file back at the current line's start, for the next read.
    void giveBack();
    char at(uint32_t column) const { return column >= 1 && column <= length_ ? line_[column - 1] : 0; }
    bool isJobCard();
    void scanParameterField(uint32_t column, bool inQuote);
    int32_t continuationReason() const;
    bool append(uint32_t from, uint32_t to);
    int32_t complete_job_card();
    int32_t validate_job_card();
    void verboseLine(const char* format, const char* text);

    const t_jclentry* table_;
    int32_t count_;
    FILE* file_;
    bool verbose_;
    t_ylog* log_;
    const char* secret_;

    int32_t lineNo_ = 0;
    char line_[lineSize] = {};
    uint32_t length_ = 0;
    long lineStart_ = 0;
    int32_t passwordTags_ = 0;
    // Columns from 1; 999: a quoted string open at the end of the line.
    uint32_t closingQuote_ = 0;
    uint32_t fieldEnd_ = 0;
    uint32_t comment_ = 0;
    uint32_t parmStart_ = 0;

    char card_[lineSize] = {};
    uint32_t cardLength_ = 0;
    bool cardOverflow_ = false;
};
