// Stand-in for a host session library without the logoff export: the fatal
// path finds a library under the session library's name, but no logoff in
// it. It has nothing else to offer either.
