#pragma once
// EditorWidgets: the few pieces the level editor's screen is made of, in the game's look: warm
// panels, labels in the game's ink, rounded buttons with a word, and text fields in a light well.
// Units are canvas units; every piece is placed by the caller's RectTransform calls.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace Quorrel::Platform {
class Button;
class InputField;
class RectTransform;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel::EditorWidgets {

inline constexpr Platform::Color kInk{0.37f, 0.21f, 0.12f, 1};
inline constexpr Platform::Color kInkSoft{0.6f, 0.42f, 0.3f, 1};
inline constexpr Platform::Color kWell{0.98f, 0.93f, 0.86f, 1};
inline constexpr Platform::Color kFault{0.72f, 0.12f, 0.08f, 1};
inline constexpr Platform::Color kGood{0.16f, 0.5f, 0.18f, 1};
// A random slot's pale bubble, on the board and in the palette.
inline constexpr Platform::Color kRandomTint{0.86f, 0.8f, 1.0f, 1};

// The cream popup panel, or its darker inner well.
void Panel(Platform::GameObject& go);
void Well(Platform::GameObject& go);

// A label that lets taps through, in the editor's ink unless told.
Platform::Text& Label(Platform::GameObject& go, std::string text, int size,
                      Platform::Color color = kInk,
                      Platform::TextAnchor alignment = Platform::TextAnchor::MiddleLeft,
                      Platform::FontStyle style = Platform::FontStyle::Normal);

// A rounded button of `colour` ("green", "orange", "blue", "red") with a bold white word;
// `onClick` runs on each accepted click.
Platform::Button& WordButton(Platform::GameObject& go, std::string_view colour, std::string word,
                             std::function<void()> onClick);

// A one-line text field; `onEndEdit` gets the text when the edit ends (Enter, or a press
// elsewhere).
Platform::InputField& Field(Platform::GameObject& go, std::string placeholder,
                            std::function<void(const std::string&)> onEndEdit);

}  // namespace Quorrel::EditorWidgets
