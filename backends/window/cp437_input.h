#pragma once
// The way from a typed Unicode character back to the code page 437 code the
// PC's keyboard would have given.
namespace tuvonel::window {

// The code, or -1 for a control character or one the code page lacks.
int cp437CodeOf(char32_t character);

}  // namespace tuvonel::window
