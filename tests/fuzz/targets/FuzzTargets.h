#pragma once
// Fuzz entry points. Each takes arbitrary bytes and must never crash, hang or leak; libFuzzer
// drives them in the fuzz preset and the ordinary tests replay every kept corpus file through them.
#include <cstddef>
#include <cstdint>

namespace fuzz {
int ScriptParser(const uint8_t* data, size_t size);
int SceneLoader(const uint8_t* data, size_t size);
int FieldReflection(const uint8_t* data, size_t size);
int Store(const uint8_t* data, size_t size);
int Sprite(const uint8_t* data, size_t size);
int Animation(const uint8_t* data, size_t size);
int Sound(const uint8_t* data, size_t size);
int LayerSettings(const uint8_t* data, size_t size);
int SettingsFiles(const uint8_t* data, size_t size);
int Prefab(const uint8_t* data, size_t size);
}  // namespace fuzz
