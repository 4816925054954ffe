/*
 * Maps failure numbers to fixed message texts through one switch, with a fallback for the rest.
 */
#include "console/machine/failures.h"

namespace tuvonel {

// The view returned points at a string literal, so it stays valid for the whole run and nobody has
// to free it.
std::string_view failureText(int number) {
  switch (number) {
    case failure::kIllegalFunctionCall: return "Illegal function call";
    case failure::kOutOfMemory: return "Out of memory";
    case failure::kSubscriptOutOfRange: return "Subscript out of range";
    case failure::kOutOfStringSpace: return "Out of string space";
    case failure::kBadFileNameOrNumber: return "Bad file name or number";
    case failure::kFileNotFound: return "File not found";
    case failure::kBadFileMode: return "Bad file mode";
    case failure::kDeviceIoError: return "Device I/O error";
    case failure::kInputPastEnd: return "Input past end of file";
    case failure::kBadRecordNumber: return "Bad record number";
    case failure::kTooManyFiles: return "Too many files";
    case failure::kPermissionDenied: return "Permission denied";
    case failure::kPathFileAccessError: return "Path/File access error";
    case failure::kPathNotFound: return "Path not found";
    // Zero and negative numbers land here too, so the result is never an empty view.
    default: return "Unprintable error";
  }
}

}  // namespace tuvonel
