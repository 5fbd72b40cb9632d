/*
 * Reads a private file's whole content into a string by streaming it through AsContent, and makes
 * a sealed private copy of bytes by calling Create, Write and Seal in that order.
 */
#include "it8/files/private_file.h"

namespace it8::files {

std::error_code PrivateFile::Read(std::string& bytes) const {
    bytes.clear();
    Content content;
    if (std::error_code error = AsContent(content)) {
        return error;
    }
    bytes.reserve(static_cast<std::size_t>(content.size));
    if (!content.pieces([&bytes](const char* data, std::size_t size) {
            bytes.append(data, size);
            return true;
        })) {
        // The sink never refuses, so a false here comes from reading the file, and the platform's
        // error says why.
        const std::error_code error = LastSystemError();
        bytes.clear();
        return error;
    }
    return {};
}

std::error_code MakePrivateCopy(const std::string& bytes, PrivateFile& file) {
    if (std::error_code error = file.Create()) {
        return error;
    }
    if (std::error_code error = file.Write(BytesContent(bytes))) {
        return error;
    }
    return file.Seal();
}

} // namespace it8::files
