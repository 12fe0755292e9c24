// quorrel: the game's entry point; everything it does is App::Main, so tests can run it too.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
  return Quorrel::App::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
