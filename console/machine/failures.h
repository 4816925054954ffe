#pragma once
// Failure numbers of the console and file operations, and how the parts of
// the machine report one, and their texts.
#include <string_view>

namespace tuvonel {

namespace failure {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace failure

// Thrown by the parts of the machine when an operation cannot be carried out;
// the console operation that called them turns it into the error stop.
// The text of a failure number: "Unprintable error" for numbers without
// a text of their own.
std::string_view failureText(int number);

struct Failure {
  int number;
};

// Throws Failure; in a build without exceptions (the web edition) it hands
// the failure straight to the error stop of the file operation in progress.
[[noreturn]] void raiseFailure(int number);

}  // namespace tuvonel
