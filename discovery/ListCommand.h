#pragma once
// `discovery --list`: one search as the window's first search, without a
// window: the same client on the same port, the same refusal when another
// utility of the suite holds it, the same queries and the same wait. The
// rows are printed on standard output when the wait ends; messages go to
// standard error.

namespace kavex::discovery {

enum class ListFormat { Text, Json };

// Needs no display. 0 after the search, whether or not a device answered; 1
// when the discovery port cannot be had.
int listDevices(int& argc, char** argv, ListFormat format);

}  // namespace kavex::discovery
