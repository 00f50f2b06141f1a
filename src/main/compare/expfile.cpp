#include "main/compare/expfile.h"

#include <cstring>

#include "di/iefile.h"
#include "main/compare/errmsg.h"
#include "main/compare/tableinfo.h"
#include "objs/kwbctype.h"
#include "plat/kernel.h"

namespace {

// Results of the line, token and row reads.
constexpr int32_t KCOMP_OK = 0;
constexpr int32_t KCOMP_ERROR = -1;
constexpr int32_t KCOMP_EOF = -2;
constexpr int32_t KCOMP_EOL = -3;

// The table import's limit: a line with its line feed is shorter.
constexpr size_t KCOMP_LINE_MAX = static_cast<size_t>(IE_LINE_LIMIT) - 2;

std::string unquote(const std::string& token)
{
    if (token.empty() || token.front() != '"')
        return token;
    const size_t end = token.size() > 1 && token.back() == '"' ? token.size() - 1 : token.size();
    return token.substr(1, end - 1);
}

} // namespace

void KComp_ExpFileReader::FileCloser::operator()(FILE* file) const
{
    std::fclose(file);
}

KComp_ExpFileReader::KComp_ExpFileReader(void* owner) : KComp_RecList(owner) {}

KComp_ExpFileReader::~KComp_ExpFileReader() = default;

int32_t KComp_ExpFileReader::open(const char* path)
{
    fileName_ = strings().add(path);
    // The platform finds "PROC.txt" for "proc.txt" and takes "\" as a separator.
    file_.reset(plat_fopen(path, "r"));
    if (!file_) {
        KComp_ErrMsg("can't open %s", path);
        return KCOMP_ERROR;
    }
    return KCOMP_OK;
}

int32_t KComp_ExpFileReader::close()
{
    FILE* file = file_.release();
    if (file != nullptr && std::fclose(file) != 0) {
        KComp_ErrMsg("error closing file %s", fileName_);
        return KCOMP_ERROR;
    }
    return KCOMP_OK;
}

int32_t KComp_ExpFileReader::setColumnName(uint32_t i, const char* name)
{
    const int32_t result = KComp_RecList::setColumnName(i, name);
    if (result == 0)
        setColumnFlags(i, KCOMP_COL_COMPOUND,
                       KComp_TableInfo::hasCompoundKeys(getTableName(), static_cast<int32_t>(i)) == 1);
    return result;
}

int32_t KComp_ExpFileReader::readLine()
{
    line_.clear();
    if (!file_)
        return KCOMP_EOF;
    bool any = false;
    for (;;) {
        const int c = getc_unlocked(file_.get());
        if (c == EOF) {
            if (std::ferror(file_.get())) {
                KComp_ErrMsg("error reading file %s", fileName_);
                return KCOMP_ERROR;
            }
            if (!any)
                return KCOMP_EOF;
            break;
        }
        any = true;
        if (c == '\n')
            break;
        if (line_.size() == KCOMP_LINE_MAX) {
            KComp_ErrMsg("error on line %lu of file %s: a line holds at most %lu characters",
                         static_cast<unsigned long>(lineNumber_ + 1), fileName_,
                         static_cast<unsigned long>(KCOMP_LINE_MAX));
            return KCOMP_ERROR;
        }
        line_.push_back(static_cast<char>(c));
    }
    ++lineNumber_;
    cursor_.reset(line_);
    return KCOMP_OK;
}

int32_t KComp_ExpFileReader::nextToken()
{
    token_.clear();
    while (kwb_isspace(cursor_.peek()))
        cursor_.take();
    const int first = cursor_.peek();
    if (first < 0)
        return KCOMP_EOL;
    token_.push_back(static_cast<char>(cursor_.take()));
    if (first == '"') {
        for (;;) {
            const int c = cursor_.take();
            if (c < 0) {
                // Not the end of the file: the rest of the table is not lost unseen.
                KComp_ErrMsg("missing closing quote on line %d of file %s", static_cast<int>(lineNumber_), fileName_);
                return KCOMP_ERROR;
            }
            token_.push_back(static_cast<char>(c));
            if (c == '"') {
                if (cursor_.peek() != '"')
                    return KCOMP_OK;
                cursor_.take();
            }
        }
    }
    if (kwb_isalnum(first))
        while (kwb_isalnum(cursor_.peek()) || (cursor_.peek() == '.' && kwb_isdigit(cursor_.previous())))
            token_.push_back(static_cast<char>(cursor_.take()));
    return KCOMP_OK;
}

bool KComp_ExpFileReader::tokenIsSeparator() const
{
    return token_.size() == 1 && static_cast<unsigned char>(token_[0]) == separatorChar_;
}

int32_t KComp_ExpFileReader::readhdr()
{
    if (file_) {
        std::rewind(file_.get());
    }
    lineNumber_ = 0;
    if (readLine() != KCOMP_OK) {
        KComp_ErrMsg("no export header line found in file %s", fileName_);
        return KCOMP_ERROR;
    }
    if (nextToken() != KCOMP_OK) {
        KComp_ErrMsg("can't find table name in exported file %s", fileName_);
        return KCOMP_ERROR;
    }
    setTableName(strings().add(token_));
    if (nextToken() != KCOMP_OK) {
        KComp_ErrMsg("can't find field separator in exported file %s", fileName_);
        return KCOMP_ERROR;
    }
    separatorChar_ = static_cast<unsigned char>(token_[0]);
    for (uint32_t i = 0;; ++i) {
        int32_t result = nextToken();
        if (result != KCOMP_OK)
            return result == KCOMP_ERROR ? KCOMP_ERROR : KCOMP_OK;
        setNumColumns(i + 1);
        const std::string name = unquote(token_);
        if (setColumnName(i, name.c_str()) != 0)
            return KCOMP_ERROR;
        if (i == 0) {
            const char* expected = KComp_TableInfo::getColumnName(getTableName(), 0);
            if (expected == nullptr)
                return KCOMP_ERROR;
            if (name != expected) {
                KComp_ErrMsg("%s: %s: expected column-0 name = %s, actual = %s", "KComp_ExpFileReader::readhdr",
                             fileName_, expected, name.c_str());
                KComp_ErrMsg("%s: missing header line in exported file?", "KComp_ExpFileReader::readhdr");
                return KCOMP_ERROR;
            }
        }
        result = nextToken();
        if (result != KCOMP_OK)
            return result == KCOMP_ERROR ? KCOMP_ERROR : KCOMP_OK;
        if (!tokenIsSeparator()) {
            KComp_ErrMsg("field separator %c expected: %s", separatorChar_, token_.c_str());
            return KCOMP_ERROR;
        }
    }
}

int32_t KComp_ExpFileReader::readRecord()
{
    int32_t result = readLine();
    if (result != KCOMP_OK)
        return result;
    if ((result = nextToken()) != KCOMP_OK)
        return result;
    if (token_ != getTableName()) {
        KComp_ErrMsg("error on line %lu of file %s: expected table name %s, found %s",
                     static_cast<unsigned long>(lineNumber_), fileName_, getTableName(), token_.c_str());
        return KCOMP_ERROR;
    }
    if ((result = nextToken()) != KCOMP_OK)
        return result;
    if (tokenIsSeparator()) {
        current_ = std::make_unique<KComp_Record>(this);
        for (uint32_t i = 0;; ++i) {
            // The end of the line here keeps the row, its other columns empty.
            if ((result = nextToken()) != KCOMP_OK)
                return result;
            current_->setColumnValue(i, unquote(token_).c_str());
            result = nextToken();
            if (result == KCOMP_EOL)
                return KCOMP_OK;
            if (result != KCOMP_OK)
                return result;
            if (!tokenIsSeparator())
                break;
        }
    }
    KComp_ErrMsg("error on line %lu of file %s: expected field separator \"%c\", found \"%s\"",
                 static_cast<unsigned long>(lineNumber_), fileName_, separatorChar_, token_.c_str());
    return KCOMP_ERROR;
}

int32_t KComp_ExpFileReader::read()
{
    const int32_t header = readhdr();
    if (header != KCOMP_OK)
        return header;
    int32_t result;
    for (;;) {
        current_.reset();
        result = readRecord();
        if (result == KCOMP_ERROR || result == KCOMP_EOF)
            break;
        if (current_)
            addRecord(std::move(current_));
    }
    current_.reset();
    sortByKey();
    return result == KCOMP_EOF ? KCOMP_OK : KCOMP_ERROR;
}
