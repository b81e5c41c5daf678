/*
 * Starts the program, handing the shell its pages and subsystem commands.
 */
#include "app/ProgramParts.h"
#include "shell/MainProgram.h"

int main(int argc, char** argv) {
    return MainProgram::execute(argc, argv, ProgramParts::pages(), ProgramParts::commands());
}
