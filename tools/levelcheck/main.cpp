// levelcheck DIR: checks every level file of the content folder DIR and prints one line per
// fault and a summary. Exit status 0 when clean, 1 on any fault, 2 on a wrong command line.
#include <filesystem>
#include <iostream>

#include "levelcheck/ContentCheck.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: levelcheck CONTENT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    std::cerr << "levelcheck: " << dir.string() << " is not a folder\n";
    return 2;
  }
  const Quorrel::Levelcheck::Report report = Quorrel::Levelcheck::CheckContent(dir);
  for (const Quorrel::Levelcheck::Fault& fault : report.faults) std::cout << FaultLine(fault) << '\n';
  std::cout << SummaryLine(report) << '\n';
  return report.faults.empty() ? 0 : 1;
}
