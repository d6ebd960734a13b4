#include "startup.h"

// shell_entry
int main(int argc, char** argv) { return quorlin::run(argc, argv); }
