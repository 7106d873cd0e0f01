#pragma once
#include <string>

// Every preference key the game reads or writes, in one place. Keys that carry a number
// write it in plain decimal: LevelCompletedKey(3) is "Level_3_Completed".
namespace game::SaveKeys {

// Audio, display and game settings.
inline constexpr const char* MASTER_VOLUME_KEY = "MasterVolume";          // float 0..1
inline constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";            // float 0..1
inline constexpr const char* SFX_VOLUME_KEY = "SFXVolume";                // float 0..1
inline constexpr const char* BRIGHTNESS_KEY = "Brightness";               // float, 1 neutral
inline constexpr const char* DIFFICULTY_LEVEL_KEY = "DifficultyLevel";    // int 0 Easy, 1 Normal, 2 Hard
inline constexpr const char* TIME_MULTIPLIER_KEY = "TimeMultiplier";      // float
inline constexpr const char* GENDER_PREFERENCE_KEY = "GenderPreference";  // "male" / "female"
inline constexpr const char* FULLSCREEN_KEY = "Fullscreen";               // int 1 / 0

inline constexpr const char* GENDER_MALE = "male";
inline constexpr const char* GENDER_FEMALE = "female";
// What an absent gender preference reads as.
inline constexpr const char* GENDER_DEFAULT = GENDER_FEMALE;

// Progress. Level_{n}_Completed is also the unlock flag of gallery picture n.
inline std::string LevelCompletedKey(int level) { return "Level_" + std::to_string(level) + "_Completed"; }
inline std::string LevelUnlockedKey(int level) { return "LevelUnlocked_" + std::to_string(level); }
inline std::string GalleryImageKey(int image) { return "GalleryImage_" + std::to_string(image); }
// Written by win panels and win buttons; never read.
inline std::string LevelWinCompletedKey(int level) { return "Level" + std::to_string(level) + "Completed"; }
inline std::string LevelWinUnlockedKey(int level) { return "Level" + std::to_string(level) + "Unlocked"; }

// Main-menu options, all kept by the menu's settings screen.
inline constexpr const char* X_SENSITIVITY_KEY = "XSensitivity";
inline constexpr const char* Y_SENSITIVITY_KEY = "YSensitivity";
inline constexpr const char* MOUSE_SMOOTHING_KEY = "MouseSmoothing";
inline constexpr const char* SHOW_HUD_KEY = "ShowHUD";
inline constexpr const char* TOOL_TIPS_KEY = "ToolTips";
inline constexpr const char* INVERTED_KEY = "Inverted";
inline constexpr const char* MOTION_BLUR_KEY = "MotionBlur";
inline constexpr const char* AMBIENT_OCCLUSION_KEY = "AmbientOcclusion";
inline constexpr const char* CAMERA_EFFECTS_KEY = "CameraEffects";
inline constexpr const char* MOBILE_MUTE_SFX_KEY = "Mobile_MuteSfx";
inline constexpr const char* MOBILE_MUTE_MUSIC_KEY = "Mobile_MuteMusic";
inline constexpr const char* SHADOWS_KEY = "Shadows";
inline constexpr const char* MOBILE_SHADOWS_KEY = "MobileShadows";
inline constexpr const char* TEXTURES_KEY = "Textures";
inline constexpr const char* NORMAL_DIFFICULTY_KEY = "NormalDifficulty";
inline constexpr const char* HARDCORE_DIFFICULTY_KEY = "HardCoreDifficulty";

// The level reset clears the unlock keys of levels 1 to this one.
inline constexpr int LEVEL_RESET_LAST = 49;

}  // namespace game::SaveKeys
