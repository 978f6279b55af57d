#pragma once
// Travel limits of a slider joint, measured along the axis from where the joint was created.
namespace engine {

template <class T>
class TypeBuilder;

struct JointTranslationLimits2D {
  float min = 0;  // units
  float max = 0;  // units

  static void Describe(TypeBuilder<JointTranslationLimits2D>& t);
};

}  // namespace engine
