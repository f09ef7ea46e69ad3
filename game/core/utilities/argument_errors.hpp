#pragma once
// The errors the utilities raise to callers that pass bad arguments. Each argument error
// names the offending parameter so that a caller (or a test) can tell which one it was.
#include <stdexcept>
#include <string>

namespace game {

class ArgumentError : public std::invalid_argument {
  public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

  private:
    std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
  public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

class ArgumentOutOfRangeError : public ArgumentError {
  public:
    explicit ArgumentOutOfRangeError(const std::string& paramName, const std::string& message = {})
        : ArgumentError(
              message.empty()
                  ? "Specified argument was out of the range of valid values. (Parameter '" + paramName + "')"
                  : message,
              paramName) {}
};

class IndexOutOfRangeError : public std::out_of_range {
  public:
    explicit IndexOutOfRangeError(const std::string& message) : std::out_of_range(message) {}
};

class InvalidOperationError : public std::logic_error {
  public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace game
