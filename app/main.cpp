/*
 * Passes the command line to GameApp::Run and returns its result.
 */
#include "game/core/GameApp.h"

int main(int argc, char** argv) { return scripts::general::GameApp::Run(argc, argv); }
