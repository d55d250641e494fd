#pragma once

#include <exception>
#include <string>
#include <utility>

// The root of every failure the program reports: a message for the error box,
// and the system's own code for the cause where the system gave one.
class Exception : public std::exception {
public:
    explicit Exception(std::string Message, int SystemError = 0)
        : FMessage(std::move(Message)), FSystemError(SystemError)
    {
    }

    [[nodiscard]] const std::string& Message() const noexcept { return FMessage; }
    // The message as UTF-8.
    [[nodiscard]] const char* what() const noexcept override { return FMessage.c_str(); }
    // errno on POSIX, GetLastError() on Windows, taken right after the call
    // that failed; 0 when no system call reported the failure. It tells a full
    // disk from an I/O error from a file held elsewhere; the message does not.
    [[nodiscard]] int SystemError() const noexcept { return FSystemError; }

private:
    std::string FMessage;
    int FSystemError;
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
