/*
 * Forward declarations let the menu's headers name these types without including their
 * definitions; a source file that uses their members must include the full header.
 */
#pragma once

// What the menu's headers only point at.
namespace vantorra {
class Animator;
class Sound;

class CurrencyBehaviour;
class CurrencyOffer;
class KestranePlayerInventory;
class KS_Customizer;
class KS_Item;
class KS_LodoutData;
class Ship;
class VehShip;

class MainMenuUiBehaviour;
class MainMenuUiItemSelector;
class MainMenuUiMessageBox;
class MainMenuUiState;

// A scoped enum declared this way has int as its underlying type, so it can be passed by value
// here.
enum class CurrencyType;
enum class ItemClass;
enum class ModitificationTypeEnum;

namespace ui {
class Box;
class Button;
class Group;
class Image;
class InputField;
class Layout;
class ScrollView;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace vantorra
