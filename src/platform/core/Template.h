#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

class SceneObject;

// An authored object that game code copies at run time: a name and a factory that fills in
// the fresh root object (components, children, authored values).
class Template {
 public:
  using Builder = std::function<void(SceneObject& root)>;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  void build(SceneObject& root) const { build_(root); }

 private:
  std::string name_;
  Builder build_;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, Template::Builder build) {
  return std::make_shared<const Template>(std::move(name), std::move(build));
}
