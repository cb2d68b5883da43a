#pragma once

// For headers that only hold references to the toolkit's components.
namespace vantorra::ui {
class Box;
class Button;
class Dropdown;
class Grid;
class Group;
class Image;
class InputField;
class MarkerBoard;
class ScrollBar;
class ScrollView;
class Slider;
class Text;
class Toggle;
}  // namespace vantorra::ui
