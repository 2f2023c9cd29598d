/*
 * Turns a Fault into a message in English or Chinese by finding its kind in one table of wordings
 * and filling that wording's %1 and %2 with the fault's particulars. Rows marked as about columns
 * are set inside a further sentence saying the columns cannot be told apart, with the specific
 * reason in its parentheses. For invalid JSON each particular is a parse error code written as a
 * number, and it is turned into words before filling: Qt's own text in English, or a Chinese line
 * found by code.
 */
#include "core/import/import_fault.hpp"

#include <QJsonParseError>
#include <algorithm>
#include <iterator>

namespace importing {

namespace {

// One message in both languages, kept as UTF-16 literals so the tables below can be constexpr.
struct Wording {
    const char16_t* english;
    const char16_t* chinese;

    QString in(Language language) const {
        // Every language other than english gets the Chinese text.
        return QString::fromUtf16(language == Language::english ? english : chinese);
    }
};

struct FaultRow {
    FaultKind kind;
    Wording wording;
    // Told as why the columns cannot be told apart.
    bool aboutColumns = false;
};

// Only the English wording tells the learner about the --english and --chinese options; %1 takes
// the row's text after its own particulars are filled in.
constexpr Wording columnsUnknown{
    u"cannot tell which column is English and which Chinese (%1); name them with --english N --chinese M",
    u"无法判断哪一列是英文、哪一列是中文（%1）"};

// Searched one row at a time by kind, so a kind with no row here makes describe return an empty
// string.
constexpr FaultRow faults[] = {
    {FaultKind::formatUnknown,
     {u"cannot tell the format of %1 from its name", u"无法从文件名看出 %1 的格式"}},
    {FaultKind::formatsDiffer,
     {u"the two files are of different formats (.%1 and .%2): give --format",
      u"两个文件的格式不同（.%1 和 .%2）"}},
    {FaultKind::oneFileFormat,
     {u"a %1 file holds both languages: give one file", u"一个 %1 文件就含有两种语言，请只选这一个文件"}},
    {FaultKind::columnsNotTable,
     {u"--english and --chinese name columns of a TSV or CSV file",
      u"只有 TSV 或 CSV 文件才能指定英文和中文所在的列"}},
    {FaultKind::unknownSeparator,
     {u"unknown separator \"%1\": tab, comma, semicolon, pipe, colon, space or a single character",
      u"不认识的分隔符“%1”：可以是 tab、comma、semicolon、pipe、colon、space 或单个字符"}},
    {FaultKind::unclosedQuote,
     {u"the quoted field that starts on this line is never closed (a \" is missing)",
      u"从这一行开始的带引号的字段没有结束（缺少一个 \"）"}},
    {FaultKind::oneColumn,
     {u"every line is one column: no tab, comma or semicolon divides the English from the Chinese",
      u"每行只有一列：没有制表符、逗号或分号把英文和中文分开"},
     true},
    {FaultKind::noChineseColumn, {u"no column holds Chinese", u"没有一列是中文"}, true},
    {FaultKind::twoChineseColumns,
     {u"column %1 and column %2 both look Chinese", u"第 %1 列和第 %2 列看起来都是中文"},
     true},
    {FaultKind::noEnglishColumn,
     {u"no column but the Chinese one holds English", u"除了中文那一列，没有一列是英文"},
     true},
    {FaultKind::twoEnglishColumns,
     {u"column %1 and column %2 both look English", u"第 %1 列和第 %2 列看起来都是英文"},
     true},
    {FaultKind::invalidJson, {u"not valid JSON: %1", u"不是有效的 JSON：%1"}},
    {FaultKind::notAList,
     {u"the JSON is not a list: write [{\"english\": \"...\", \"chinese\": \"...\"}, ...]",
      u"JSON 不是列表：应写成 [{\"english\": \"...\", \"chinese\": \"...\"}, ...]"}},
    {FaultKind::cueWithoutTime,
     {u"cue %1 has no time line like 00:00:01,000 --> 00:00:03,500",
      u"字幕 %1 没有时间行（如 00:00:01,000 --> 00:00:03,500）"}},
    {FaultKind::cueWithoutStart,
     {u"a cue starts here without a number or a time line like 00:00:01,000 --> 00:00:03,500",
      u"这里开始的字幕没有序号，也没有时间行（如 00:00:01,000 --> 00:00:03,500）"}},
};

// The JSON reader's own words are English; the Chinese ones go by its error code.
constexpr std::pair<QJsonParseError::ParseError, const char16_t*> jsonErrorsInChinese[] = {
    {QJsonParseError::UnterminatedObject, u"对象没有结束（缺少逗号或 }）"},
    {QJsonParseError::MissingNameSeparator, u"名称后缺少冒号"},
    {QJsonParseError::UnterminatedArray, u"列表没有结束（缺少逗号或 ]）"},
    {QJsonParseError::MissingValueSeparator, u"两个值之间缺少逗号"},
    {QJsonParseError::IllegalValue, u"值无效"},
    {QJsonParseError::TerminationByNumber, u"文件在数字处意外结束"},
    {QJsonParseError::IllegalNumber, u"数字无效"},
    {QJsonParseError::IllegalEscapeSequence, u"转义序列无效"},
    {QJsonParseError::IllegalUTF8String, u"字符串不是有效的 UTF-8"},
    {QJsonParseError::UnterminatedString, u"字符串没有结束"},
    {QJsonParseError::MissingObject, u"逗号后缺少对象"},
    {QJsonParseError::DeepNesting, u"嵌套太深"},
    {QJsonParseError::DocumentTooLarge, u"文件太大"},
    {QJsonParseError::GarbageAtEnd, u"末尾有多余的内容"},
};

// The code arrives as text; toInt gives 0 for text that is not a number.
QString jsonError(const QString& code, Language language) {
    const auto error = static_cast<QJsonParseError::ParseError>(code.toInt());
    if (language == Language::english) {
        // A parse error built from the code alone, with offset 0, yields Qt's own English message
        // for that code.
        return QJsonParseError{0, error}.errorString();
    }
    const auto found = std::find_if(std::begin(jsonErrorsInChinese), std::end(jsonErrorsInChinese),
                                    [error](const auto& row) { return row.first == error; });
    // Any code missing from the table, such as one for no error, gets a general wording instead of
    // an empty one.
    return found != std::end(jsonErrorsInChinese) ? QString::fromUtf16(found->second)
                                                  : QStringLiteral("格式有误");
}

} // namespace

QString describe(const Fault& fault, Language language) {
    const auto row = std::find_if(std::begin(faults), std::end(faults),
                                  [&fault](const FaultRow& r) { return r.kind == fault.kind; });
    // An unknown kind gives an empty string rather than a wording with unfilled places.
    if (row == std::end(faults)) {
        return {};
    }
    QStringList shown = fault.particulars;
    // For invalidJson the particulars are error codes, so they are put into words in the chosen
    // language before filling.
    if (fault.kind == FaultKind::invalidJson) {
        std::transform(shown.begin(), shown.end(), shown.begin(),
                       [language](const QString& code) { return jsonError(code, language); });
    }
    QString text = row->wording.in(language);
    // In one pass, so that a particular that reads like %2 stays as it is.
    if (shown.size() == 1) {
        text = text.arg(shown[0]);
    } else if (shown.size() >= 2) {
        // Particulars past the second are not shown.
        text = text.arg(shown[0], shown[1]);
    }
    // Example: twoChineseColumns with particulars "2" and "3" becomes "column 2 and column 3 both
    // look Chinese", which then fills the %1 of the columnsUnknown sentence.
    return row->aboutColumns ? columnsUnknown.in(language).arg(text) : text;
}

} // namespace importing
