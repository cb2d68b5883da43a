#pragma once

#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace vantorra {

// Draws the full-screen fade, the damage flash and a loading picture with its bar.
class CameraBright : public Component {
public:
    static constexpr float _BRGHTDEST = 0;
    static constexpr float _BRGHTSPEED = 150;
    static inline Ref<CameraBright> instance;

    Asset<Texture> _brightTexture;
    Asset<Texture> _damageTexture;
    Asset<Texture> _loading;
    float _loadingPrecent = 0;

    void KS_SetBright(float values, float dest, float speed, bool loading);
    float KS_GetBright() const { return _brightAlpha; }
    float GetBright() const { return _brightAlpha; }
    // Whether the fade has cleared enough for the HUD to show.
    bool IsBridgeDone() const;
    void KS_SetDamage(float values) { _damageAlpha = values; }
    void KS_SetDamageMin(float values) { _damageAlphaMin = values; }
    float DamageAlpha() const { return _damageAlpha; }

    static void Describe(Type<CameraBright>& type);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override { KS_SetBright(1, _BRGHTDEST, _BRGHTSPEED, false); }
    void OnPhysicsStep() override;
    void OnGui() override;
    void DrawLoading() const;

    float _brightAlpha = 0;
    float _brightAlphaDest = 0;
    float _brightAlphaSpeed = _BRGHTSPEED;
    float _brightAlphaRef = 0;
    float _damageAlphaMin = 0;
    float _damageAlpha = 0;
    bool _loadingProc = false;
};

}  // namespace vantorra
