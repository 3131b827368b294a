/*
 * Loads pictures into CPU sprites and shares them while someone holds them. The field codec turns
 * a file name in data into such a sprite through the same Load, so data and code get the same
 * instance.
 */
#include "platform/ui/Sprite.h"

#include "platform/engine/Resources.h"

#include <map>
#include <stb/stb_image.h>

namespace Platform::UI {

Result<std::shared_ptr<Sprite>> Sprite::Load(const std::string& name) {
    // Weak pointers let a sprite be freed with its last user; the next Load then reads the file
    // again. The key is the located path, so names that lead to the same path share a sprite.
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    const auto path = Resources::Current().Locate(name);
    if (!path) {
        return Result<std::shared_ptr<Sprite>>::Fail("no picture \"" + name + "\"");
    }
    const std::string key = path->string();
    if (auto cached = cache[key].lock()) {
        return cached;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_set_flip_vertically_on_load(1);
    // The last argument forces four channels whatever the file has, which the size of the copy
    // below relies on.
    stbi_uc* data = stbi_load(key.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        return Result<std::shared_ptr<Sprite>>::Fail("picture \"" + name + "\": " + stbi_failure_reason());
    }
    std::vector<std::uint8_t> pixels(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    auto sprite = std::make_shared<Sprite>(name, width, height, std::move(pixels));
    cache[key] = sprite;
    return sprite;
}

} // namespace Platform::UI

namespace Platform {

void FieldCodec<std::shared_ptr<UI::Sprite>>::Read(const nlohmann::json& value,
                                                   std::shared_ptr<UI::Sprite>& out, LoadContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) {
        FailType(value, "a picture file name or null", context);
    }
    auto loaded = UI::Sprite::Load(value.get<std::string>());
    if (!loaded) {
        context.Fail(loaded.Error());
    }
    out = loaded.Value();
}

} // namespace Platform
