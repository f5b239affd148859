#pragma once
// The application object oApp and the program's start and end.
namespace kavendro {

// Runs the start sequence, the event loop and Ende; returns the exit code.
int runKavendro(int argc, char** argv);

} // namespace kavendro
