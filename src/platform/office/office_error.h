#pragma once

#include <QString>
#include <stdexcept>

namespace office {

// A failure of the office layer: a template that is missing, unreadable or
// not an office file, a file that cannot be written, a call that addresses
// something the document lacks. `message` is the Russian text shown to the
// user; it names the file or the object concerned.
class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

}  // namespace office
