// Kovira: the back office of a cooperative credit society.

#include "shell/Main.h"

int main(int argc, char** argv)
{
    return kovira::Main(argc, argv);
}
