/*
 * Derives the whole look of the sky from one number, the time of day, which runs from 0 to 1.
 * OnStart turns the sun and moon to the starting time, and from then on OnFrame turns them by the
 * share of the day that has passed. Each frame advances the time first, then blends the paintings,
 * because the ambient and fog colors may come from that blend. Clouds, lights and grass take their
 * colors after that.
 */
#include "battle_ui/sky/mobile_sky_system.h"

#include "platform/math/random.h"
#include "platform/render/light.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kDegreesPerDay = 360;
constexpr float kBillboardShare = 0.9F;
constexpr float kMiddle = 0.5F;

}  // namespace

REGISTER_COMPONENT(MobileSkySystem);

void MobileSkySystem::Describe(Type<MobileSkySystem>& type) {
    DESCRIBE_FIELDS(Target, scaleFactor, dayInterval, time, morningSky, afternoonSky, eveningSky, nightSky,
                    clearSkyMesh);
    DESCRIBE_FIELDS(useSkyForEffects, pixelCorrect, ambientCorrect, customAmbientLight, customFogColor);
    DESCRIBE_FIELDS(customCloudsTint, affectTerrain, grass, clouds, cloudsMesh, cloudsSpeed, sunColorGradient);
    DESCRIBE_FIELDS(sunBillboard, sunDirectLight, sunStartAngles, moonBillboard, moonDirectLight, moonStartAngles);
    DESCRIBE_PROPERTIES(day);
}

void MobileSkySystem::OnStart() {
    sr = clearSkyMesh->Get<MeshRenderer>();
    cr = cloudsMesh->Get<MeshRenderer>();
    // The scale is multiplied into what the object already has, so this must run only once.
    Object().SetLocalScale(Object().LocalScale() * scaleFactor);
    PlaceBody(*sunDirectLight, *sunBillboard, sunStartAngles);
    PlaceBody(*moonDirectLight, *moonBillboard, moonStartAngles);
}

void MobileSkySystem::PlaceBody(SceneObject& light, SceneObject& billboard, Vec3& startAngles) {
    const Vec3 center = clearSkyMesh->Position();
    // The starting time is added into the field itself. With the default sun angle of -90 and a
    // time of 0.4 the pitch becomes -90 + 144 = 54, so the light points downward.
    startAngles.x += time * kDegreesPerDay;
    light.SetPosition(center);
    light.SetLocalEuler(startAngles);

    billboard.SetRotation(light.Rotation());
    // As a child of the light, the billboard is carried around the sky when AdvanceDay turns the
    // light.
    billboard.SetParent(light);
    // The billboard goes to the side the light comes from, at nine tenths of scaleFactor: 900
    // units from the center by default.
    billboard.SetPosition(center - light.Forward() * scaleFactor * kBillboardShare);
}

void MobileSkySystem::OnFrame() {
    AdvanceDay();
    BlendPaintings();

    const Color sunColor = sunColorGradient->Sample(time, kMiddle);
    const Color ambient = useSkyForEffects ? aLerpedColor : customAmbientLight->Sample(time, kMiddle);
    Atmosphere::Current->ambient = ambient;
    Atmosphere::Current->fogColor = useSkyForEffects ? lerpedColor : customFogColor->Sample(time, kMiddle);
    ColorClouds(useSkyForEffects ? sunColor : customCloudsTint->Sample(time, kMiddle));

    sunDirectLight->Get<Light>()->color = sunColor;
    SwitchLight(*sunDirectLight, *sunBillboard);
    SwitchLight(*moonDirectLight, *moonBillboard);
    if (affectTerrain && grass) grass->OwnMaterial()->SetColor("_Color", ambient);
    if (Target) Object().SetPosition(Target->Position());
}

void MobileSkySystem::AdvanceDay() {
    // This is the share of a day that the frame took. With the default 1800 seconds, one second
    // turns the sun and the moon by 0.2 degrees.
    const float passed = time::Delta() / dayInterval;
    time += passed;
    if (time > 1) {
        // Whatever ran past 1 is dropped, and the new day starts at exactly 0.
        time = 0;
        ++day;
    }
    sunDirectLight->Rotate({passed * kDegreesPerDay, 0, 0});
    moonDirectLight->Rotate({passed * kDegreesPerDay, 0, 0});
    cloudsMesh->Rotate({0, cloudsSpeed * time::Delta(), 0});
}

// The first painting is that of midnight or noon and the second that of morning or evening, whichever are nearer.
void MobileSkySystem::BlendPaintings() {
    // A time of exactly 1 is not reset until the next frame, so the last blend stays for this one.
    if (time >= 1) return;
    const Asset<Texture>& first = time >= 0.25F && time < 0.75F ? afternoonSky : nightSky;
    const Asset<Texture>& second = time < 0.5F ? morningSky : eveningSky;
    // The blend runs up and down twice a day. At 0.4 it is 0.4, so the dome is 60 percent
    // afternoon and 40 percent morning. The first painting changes at 0.25 and 0.75, where the
    // blend is 1, and the second at 0.5, where it is 0, so neither change is visible.
    const float blend = math::PingPong(time * 4, 1);

    Material& dome = *sr->OwnMaterial();
    dome.SetTexture("_MainTex", first);
    dome.SetTexture("_Texture2", second);
    dome.SetFloat("_Blend", blend);
    if (!useSkyForEffects) return;
    lerpedColor = math::Lerp(first->Sample(kMiddle, pixelCorrect), second->Sample(kMiddle, pixelCorrect), blend);
    aLerpedColor = math::Lerp(first->Sample(kMiddle, ambientCorrect), second->Sample(kMiddle, ambientCorrect), blend);
}

// The clouds change at most once a day, and only while nobody can see it.
void MobileSkySystem::ColorClouds(Color tint) {
    Material& material = *cr->OwnMaterial();
    material.SetColor("_TintColor", tint);
    // A tint with zero alpha is the moment when the clouds are invisible. Because cloud starts at
    // 0 and day at 1, the first such moment already picks a texture.
    if (tint.a != 0 || cloud >= day || clouds.empty()) return;
    material.SetTexture("_MainTex", clouds[Random().Range(0, clouds.Count())]);
    cloud = day;
}

void MobileSkySystem::SwitchLight(SceneObject& light, const SceneObject& billboard) const {
    // A body lights the scene only while its billboard is above the center of the dome, so it goes
    // dark on setting.
    light.Get<Light>()->SetEnabled(billboard.Position().y > clearSkyMesh->Position().y);
}

}  // namespace vantorra
