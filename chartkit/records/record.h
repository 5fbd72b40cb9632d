// A result as keyed values, the one shape every face writes it in: the tool
// as JSON, the Python module as dicts and lists. A shape of result (verdicts,
// summaries, compared pairs) is built once as a Record, so that the faces
// cannot differ in its keys or its values.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace chartkit {

class RecordValue;

/// Keyed values in order; a key appears once.
using Record = std::vector<std::pair<std::string, RecordValue>>;
using RecordList = std::vector<RecordValue>;

class RecordValue {
public:
    enum class Kind { Null, Bool, Integer, Number, Text, List, Record };

    /// No value (JSON null, Python None).
    RecordValue() = default;
    static RecordValue Bool(bool value);
    static RecordValue Integer(long long value);
    static RecordValue Count(std::size_t value);
    /// A measured or computed number; `decimals` is how many decimals a text
    /// face shows (it rounds there), -1 for the shortest exact form. A number
    /// that is not finite is shown as no value where a face has no such numbers.
    static RecordValue Number(double value, int decimals = -1);
    /// UTF-8 text as the chart or the layer gives it.
    static RecordValue Text(std::string value);
    static RecordValue List(RecordList values);
    /// Texts, each a Text.
    static RecordValue Texts(const std::vector<std::string>& values);
    /// Numbers with the shortest exact form; `nullIfEmpty` gives no value for none.
    static RecordValue Numbers(const std::vector<double>& values, bool nullIfEmpty);
    static RecordValue Keyed(Record fields);

    Kind GetKind() const { return kind_; }
    bool AsBool() const { return integer_ != 0; }
    long long AsInteger() const { return integer_; }
    double AsNumber() const { return number_; }
    int Decimals() const { return static_cast<int>(integer_); }
    const std::string& AsText() const { return text_; }
    const RecordList& AsList() const { return list_; }
    const Record& AsRecord() const { return record_; }
    /// A list of plain values (no list or record among them), which text
    /// faces write on one line.
    bool IsFlatList() const;

private:
    Kind kind_ = Kind::Null;
    long long integer_ = 0; ///< Bool, Integer, and a Number's decimals
    double number_ = 0.0;
    std::string text_;
    RecordList list_;
    Record record_;
};

/// `record` with every value made no value, keys kept: the same shape for a
/// result that could not be had.
Record Blanked(const Record& record);

} // namespace chartkit
