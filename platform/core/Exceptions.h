#pragma once

#include <exception>
#include <string>

// The root of every failure the program reports: a message for the error box.
class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}

    [[nodiscard]] const std::string& Message() const noexcept { return FMessage; }
    // The message as UTF-8.
    [[nodiscard]] const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A file could not be opened: missing, no access, or held by another program.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A write stored fewer bytes than asked for.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// A read got fewer bytes than asked for.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A text is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
