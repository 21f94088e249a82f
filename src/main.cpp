/*
 * Hands the command line to RunVelmo, whose result becomes the process's exit status.
 */
#include "ui/main/program.h"

int main(int argc, char* argv[])
{
    return velmo::ui::RunVelmo(argc, argv);
}
