#pragma once
// Standard input, output and error that were closed when the program was
// started are opened on /dev/null before anything else opens a file: else
// the terminal, the display's connection or a pipe of ours would take their
// numbers, and a message meant for standard error would be written into it.
namespace tuvonel::launch {

// False only when /dev/null cannot be opened: the caller ends at once.
bool openClosedStandardDescriptors();

}  // namespace tuvonel::launch
