/*
 * Places its own object on the target's screen box once, on waking; without a target it stays put.
 */
#include "tutorials/tip_marker.h"

#include "engine/engine.h"
#include "tutorials/presenter.h"

void TipMarker::Awake() {
    if (!target) return;
    const eng::Engine::ScreenRect r = engine().ScreenRectOf(target);
    gameObject->transform.SetLocalPosition(tutorials::TipOn({r.cx, r.cy, 0}, r.h));
}
