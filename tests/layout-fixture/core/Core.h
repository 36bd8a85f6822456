// The fixture's core: a function, no window.
#pragma once

int CoreValue();
