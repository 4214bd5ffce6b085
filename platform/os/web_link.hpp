// Opening a web page in the user's default browser.
#pragma once

namespace brindle::os {

// Hands address to the system's opener and returns at once, without waiting for the browser. A
// missing opener is no error: nothing happens. address must be a fixed text of Brindle's own, never
// input, since on Windows it reaches the command shell.
void openWebLink(const char* address) noexcept;

} // namespace brindle::os
