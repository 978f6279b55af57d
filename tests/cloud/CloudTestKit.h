/*
 * Gives tests a private directory that goes away with its owner, and the rules parsed from the
 * real settings file; a failed setup throws.
 */
#pragma once
// Shared by the cloud tests: a throwaway folder and the shipped rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cloud/rules/CloudRules.h"

namespace cloudtest {

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nf-cloud-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

inline cloud::CloudRules ShippedRules() {
  std::string error;
  auto rules = cloud::CloudRules::Load(std::string(NF_SOURCE_DIR) + "/assets/settings/cloud.json", error);
  if (!rules) throw std::runtime_error(error);
  return *rules;
}

}  // namespace cloudtest
