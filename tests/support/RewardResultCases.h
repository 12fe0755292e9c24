#pragma once
// The result strings a host may send after a rewarded advert, and what each must do to the reward
// that waits for it. The desktop stand-in and the JNI bridge both deliver them to AndroidHandle,
// so both host tests walk this one table.
#include <string>
#include <vector>

namespace Quorrel::Testing {

struct RewardResultCase {
  std::string result;
  int paid;           // times the waiting reward is paid
  bool stillPending;  // the reward still waits afterwards
};

inline const std::vector<RewardResultCase>& RewardResultCases() {
  static const std::vector<RewardResultCase> cases = {
      {"admob_outSteps_true", 1, false},
      {"admob_outSteps_false", 0, false},
      {"admob_outSteps_True", 0, false},   // the verdict is matched exactly
      {"admob_out_Steps_true", 1, false},  // only the text after the last '_' counts
      {"_true", 1, false},
      {"x__true", 1, false},
      {"admob_outSteps_", 0, false},
      {"true", 0, true},  // no '_': not a result at all
      {"", 0, true},
  };
  return cases;
}

}  // namespace Quorrel::Testing
