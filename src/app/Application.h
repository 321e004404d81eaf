#pragma once

// The program: parses the command line and runs the game windowed or headless.
class Application {
 public:
  static int Main(int argc, char** argv);
};
