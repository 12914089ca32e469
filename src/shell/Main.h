#pragma once

namespace kovira {

// The start routine: finds the data folder, opens the settings and the
// database (creating the schema before any screen opens) and shows the main
// window. Returns the program's exit code.
int Main(int argc, char** argv);

} // namespace kovira
