#include "engine/render/Material.h"

#include "engine/render/Shader.h"

#include <algorithm>

namespace engine::render {
namespace {

template <class T> auto FindNamed(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
template <class T> auto FindNamed(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

} // namespace

Material::Material(std::shared_ptr<Shader> shaderIn)
    : shader(shaderIn ? std::move(shaderIn) : Shader::Find("Standard")) {}

void Material::SetFloat(std::string_view name, float value) {
    if (auto it = FindNamed(floats_, name); it != floats_.end())
        it->second = value;
    else
        floats_.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    auto it = FindNamed(floats_, name);
    return it != floats_.end() ? it->second : 0.0f;
}

bool Material::HasFloat(std::string_view name) const {
    return FindNamed(floats_, name) != floats_.end();
}

void Material::SetColor(std::string_view name, glm::vec4 value) {
    if (name == "_Color") {
        color = value;
        return;
    }
    if (auto it = FindNamed(colors_, name); it != colors_.end())
        it->second = value;
    else
        colors_.emplace_back(std::string(name), value);
}

glm::vec4 Material::GetColor(std::string_view name) const {
    if (name == "_Color") return color;
    auto it = FindNamed(colors_, name);
    return it != colors_.end() ? it->second : glm::vec4(0.0f);
}

bool Material::HasColor(std::string_view name) const {
    return name == "_Color" || FindNamed(colors_, name) != colors_.end();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name == "_MainTex") mainTexture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return name == "_MainTex" ? mainTexture : nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

glm::vec3 Material::emission() const {
    if (!IsKeywordEnabled("_EMISSION")) return glm::vec3(0.0f);
    return glm::vec3(GetColor("_EmissionColor"));
}

} // namespace engine::render
