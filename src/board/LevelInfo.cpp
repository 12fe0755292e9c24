/*
 * Spells enumeration values and level goals as text, and resets a level record for authoring. The
 * EnumName overloads each hold a table of names and pass it to NameIn, which does the range check
 * for all of them. ToString builds its sentences from those names, so a changed colour name also
 * changes the goal text.
 */
#include "board/LevelInfo.h"

#include <array>
#include <cctype>

namespace Quorrel {

namespace {

template <size_t N, class E>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
  const auto index = static_cast<int32_t>(value);
  // Both bounds are tested on the signed value before the cast to size_t, so -1 gives "?" instead
  // of a huge index.
  if (index < 0 || index >= static_cast<int32_t>(N)) return "?";
  return names[static_cast<size_t>(index)];
}

std::string Lowercase(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, hence the step through unsigned char.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

std::string_view EnumName(ColorBubbleType value) {
  // A name's position is its enumerator's value, so the table must keep the header's order.
  static constexpr std::array<std::string_view, 10> names{
      "Black", "Blue", "Brown", "Green", "Orange", "Pink", "Purple", "Red", "White", "Yellow"};
  return NameIn(names, value);
}

std::string_view EnumName(RandomBubbleType value) {
  static constexpr std::array<std::string_view, 10> names{
      "Random1", "Random2", "Random3", "Random4", "Random5",
      "Random6", "Random7", "Random8", "Random9", "Random10"};
  return NameIn(names, value);
}

std::string_view EnumName(BlockerBubbleType value) {
  static constexpr std::array<std::string_view, 4> names{"Stone", "IronBubble", "VoidBubble",
                                                         "StickyBubble"};
  return NameIn(names, value);
}

std::string_view EnumName(BoosterBubbleType value) {
  static constexpr std::array<std::string_view, 3> names{"Bomb", "HorizontalBomb", "ColorBomb"};
  return NameIn(names, value);
}

std::string_view EnumName(CollectableBubbleType value) {
  static constexpr std::array<std::string_view, 1> names{"Fish"};
  return NameIn(names, value);
}

std::string_view EnumName(CoverType value) {
  static constexpr std::array<std::string_view, 3> names{"None", "Ice", "Cloud"};
  return NameIn(names, value);
}

std::string_view EnumName(PurchasableBoosterBubbleType value) {
  static constexpr std::array<std::string_view, 4> names{"Energy", "Rocket", "HorizontalBomb",
                                                         "Rainbow"};
  return NameIn(names, value);
}

std::string ToString(const LevelGoal& goal) {
  // A goal type added to LevelGoal without a lambda here does not compile.
  return std::visit(
      Overloaded{
          [](const CollectBubblesGoal& g) {
            return "Collect " + std::to_string(g.Amount) + " " + Lowercase(EnumName(g.Type)) + " bubbles";
          },
          [](const CollectCollectablesGoal& g) {
            return "Collect " + std::to_string(g.Amount) + " collectables";
          },
          [](const CollectLeavesGoal& g) { return "Collect " + std::to_string(g.Amount) + " leaves"; },
          [](const CollectRandomBubblesGoal& g) {
            // Names the slot, not ConcreteType, so the text is the same before and after the
            // colour is resolved.
            return "Collect " + std::to_string(g.Amount) + " " + Lowercase(EnumName(g.Type)) + " bubbles";
          },
      },
      goal);
}

void LevelInfo::Initialize() {
  // Clearing first keeps a second call from listing each colour twice. Tiles, Goals and
  // predefinedColors stay as they were.
  AvailableColors.clear();
  for (int32_t c = 0; c < ColorBubbleTypeCount; ++c) AvailableColors.push_back(static_cast<ColorBubbleType>(c));
  IsSuperAimAvailable = true;
  IsRainbowBombAvailable = true;
  IsHorizontalBombAvailable = true;
  IsCircleBombAvailable = true;
}

}  // namespace Quorrel
