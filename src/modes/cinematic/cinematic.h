#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// Plays a clip on the main camera between black bars, with the HUD hidden and the controls taken away. It ends by its
// time, by Escape or by a skip control.
class KS_Cinematic : public Component {
public:
    static inline Ref<KS_Cinematic> instance;

    std::string ks_CinematicName;
    // The state that is asked for; the next frame starts or stops the cinematic to match it.
    bool _kS_Cinematic = true;
    Ref<SceneObject> _hudObject;
    float _maxTime = 0;
    float _cinemaTime = 14;
    // The screen's height divided by a bar's.
    int cinemaRectHeight = 10;
    bool _drawAuthors = true;
    ui::Sprite _theText;

    void Cinematic(bool isStatus);
    void StartCinematic(const std::string& name, bool authors);
    void SkipCinematic() { Cinematic(false); }
    bool InCinematic() const { return _cinemaTrue; }

    static void Describe(Type<KS_Cinematic>& type);

private:
    enum class AuthorsFade { In, Out, Done };

    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;

    void TakeControl();
    void GiveControlBack();
    void Render_Colored_Rectangle(int x, int y, int width, int height) const;
    void FadeAuthors();

    bool _cinemaTrue = false;
    AuthorsFade _alphastate = AuthorsFade::In;
    float _alpha = 0;
    List<Ref<SceneObject>> _blockControlled;
};

}  // namespace vantorra
