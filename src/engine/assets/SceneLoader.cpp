/*
 * Turns a scene's JSON into root objects in a Scene. Build and Check go through BuildNamed, which
 * finds and reads the file for a name, while BuildFromText parses a string; both paths end in
 * BuildFromJson. That step keeps the objects detached until the whole document has been read
 * without error. Messages collect in the caller's vector, and Build joins them into one string.
 */
#include "engine/assets/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

using json = nlohmann::json;

namespace {
// The newline goes in front of a line once there is text before it, so "a" and "b" give "a\nb"
// with no trailing newline.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}
}  // namespace

bool SceneLoader::Build(Scene& scene, std::string& error) {
  std::vector<std::string> errors;
  if (BuildNamed(scene, scene.Name(), errors, /*runContainerHook=*/true)) return true;
  error = Join(errors);
  return false;
}

bool SceneLoader::Check(std::string_view name, std::vector<std::string>& errors) {
  // Holds the built objects for the length of the check and takes them with it on return; the
  // caller keeps the messages.
  Scene scratch(std::string(name), nullptr);
  return BuildNamed(scratch, name, errors, /*runContainerHook=*/false);
}

bool SceneLoader::BuildNamed(Scene& scene, std::string_view name, std::vector<std::string>& errors,
                             bool runContainerHook) {
  // Tested before the name becomes part of a path, so a refused name never reaches the disk calls
  // below.
  if (!AssetDatabase::ValidName(name)) {
    errors.push_back("scene name " + LoadContext::Quote(name) + " is not a name inside assets/scenes");
    return false;
  }
  const std::string file = "scenes/" + std::string(name) + ".json";
  if (!assets_.SceneExists(name)) {
    errors.push_back("no scene " + LoadContext::Quote(name) + " (" + AssetDatabase::Label(file) + " does not exist)");
    return false;
  }
  json doc;
  std::string error;
  if (!assets_.ReadJson(file, doc, error)) {
    errors.push_back(error);
    return false;
  }
  return BuildFromJson(scene, doc, AssetDatabase::Label(file), errors, runContainerHook);
}

bool SceneLoader::BuildFromText(Scene& scene, std::string_view text, const std::string& fileLabel,
                                std::vector<std::string>& errors, bool runContainerHook) {
  json doc;
  std::string error;
  if (!JsonFile::Parse(text, doc, error)) {
    errors.push_back(fileLabel + ": " + error);
    return false;
  }
  return BuildFromJson(scene, doc, fileLabel, errors, runContainerHook);
}

bool SceneLoader::BuildFromJson(Scene& scene, const json& doc, const std::string& fileLabel,
                                std::vector<std::string>& errors, bool runContainerHook) {
  LoadContext ctx(fileLabel, &assets_, &assets_.Registry());
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<Component*> installers;
  if (!doc.is_object()) {
    ctx.Error("a scene file is an object with \"objects\" (and \"installers\"), got {}", doc.type_name());
  } else {
    // The loop carries on after an unknown key, so one load reports them all. A misspelt "object"
    // gives two errors: the unknown key here and the missing "objects" below.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() == "objects" || it.key() == "installers") continue;
      LoadContext::FieldScope scope(ctx, EscapeForLog(it.key()));
      ctx.Error("unknown key (a scene file has \"installers\" and \"objects\")");
    }
    auto objects = doc.find("objects");
    if (objects == doc.end()) {
      ctx.Error("a scene file lists its root objects in \"objects\"");
    } else {
      ObjectTreeBuilder builder(assets_, ctx);
      roots = builder.BuildRoots(*objects);
    }
    // These pointers stay valid when the unique_ptrs later move into the scene, since the objects
    // themselves don't move. Resolving runs even after build errors, so both kinds are reported
    // together.
    const std::vector<GameObject*> raw = ObjectTreeBuilder::RawRoots(roots);
    ctx.ResolveReferences(raw);

    if (auto list = doc.find("installers"); list != doc.end()) {
      LoadContext::FieldScope scope(ctx, "installers");
      if (!list->is_array()) {
        ctx.Error("expected an array of \"Path#Type\" component references, got {}", list->type_name());
      } else {
        for (size_t i = 0; i < list->size(); ++i) {
          LoadContext::FieldScope index(ctx, i);
          const json& entry = (*list)[i];
          // The type test must come first because get_ref throws on a non-string. A path without
          // '#' names no component, and a component is what the list stores.
          if (!entry.is_string() || entry.get_ref<const std::string&>().find('#') == std::string::npos) {
            ctx.Error("an installer is named as \"Path#Type\" (a component of this scene)");
            continue;
          }
          LoadContext::Target target;
          std::string why;
          if (ctx.ResolvePath(entry.get_ref<const std::string&>(), raw, target, why)) installers.push_back(target.component);
          else ctx.Error(std::string_view(why));
        }
      }
    }
  }
  // Errors from the builder, the references and the installers all land in ctx, so this one test
  // decides. Until here the scene has not been touched.
  if (ctx.Failed()) {
    errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
    return false;  // the detached roots are freed here; none of them ever was active
  }
  scene.SetPath(fileLabel);
  for (auto& r : roots) scene.AddRoot(std::move(r));
  // Runs after the roots have moved, so the hook sees a filled scene. When it fails, the scene
  // keeps its path and roots although the result is false.
  if (runContainerHook && containerHook_) {
    std::string error;
    if (!containerHook_(scene, installers, error)) {
      errors.push_back(fileLabel + ": " + (error.empty() ? std::string("the scene's container could not be built") : error));
      return false;
    }
  }
  return true;
}

}  // namespace engine
