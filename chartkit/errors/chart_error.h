// The failure of an operation on a chart or a file: the message in words, the
// file it is about, the library's result code that reported it and the
// remedies the message names. The tool answers it with exit status 1; the
// Python module raises it as ChartError. Each words the remedies in its own
// terms (Worded); what() words them plainly.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chartkit/errors/remedy.h"

namespace chartkit {

class ChartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    /// A failure about the file `path`; `code` is the library's result code that
    /// reported it, 0 when the failure is not a result code of the library.
    ChartError(const std::string& message, std::string path, int code)
        : std::runtime_error(message), path_(std::move(path)), code_(code) {}
    /// A failure whose message names remedies.
    explicit ChartError(RemedyText message, std::string path = {}, int code = 0)
        : std::runtime_error(message.Plain()), message_(std::move(message)), path_(std::move(path)),
          code_(code) {}

    /// The file the failure is about (as given, UTF-8); empty when unknown.
    const std::string& Path() const { return path_; }
    /// The library's result code, 0 when there is none.
    int Code() const { return code_; }
    /// The remedies the message names, in order.
    std::vector<Remedy> Remedies() const { return message_.Remedies(); }
    /// The message with the remedies in `wording`'s words.
    std::string Worded(RemedyWording wording) const {
        return message_.Empty() ? std::string(what()) : message_.Worded(wording);
    }

private:
    RemedyText message_; ///< empty when the message names no remedy
    std::string path_;
    int code_ = 0;
};

/// The message of `error` with remedies in `wording`'s words when it is a
/// ChartError, else what() it says.
std::string WordedMessage(const std::exception& error, RemedyWording wording);

} // namespace chartkit
