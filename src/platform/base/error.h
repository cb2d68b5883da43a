#pragma once

#include <stdexcept>
#include <string>

namespace vantorra {

// An error ends only the callback or routine that raised it. The scene logs and counts it, and the frame goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NullReferenceError : public Error {
public:
    explicit NullReferenceError(const std::string& message = "null reference") : Error(message) {}
};

class IndexError : public Error {
public:
    using Error::Error;
};

class ParseError : public Error {
public:
    using Error::Error;
};

// A fault in a content file. The message starts with the file and the line.
class ContentError : public Error {
public:
    using Error::Error;
};

[[noreturn]] void RaiseNullReference();
[[noreturn]] void RaiseIndexOutOfRange(long long index, long long count);

}  // namespace vantorra
