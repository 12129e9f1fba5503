/*
 * Announces a ripe fruit with a picture, a panel and a sound. Notify clears any earlier picture,
 * shows the new one and leaves ClosePanel to a three-second timer. In the city it uses that
 * scene's own audio manager and also shows a warning object.
 */
#include "notification_manager.h"

#include "audio/audio_manager.h"
#include "audio/audio_manager_city.h"
#include "state/scene_index.h"

void NotificationManager::Start() { _audioManager = FindObjectOfType<AudioManager>(); }

eng::GameObject* NotificationManager::Picture(int fruitIndex) const {
    auto fruit = state::FruitFromIndex(fruitIndex);
    // Fruit indexes count from 1 and the array from 0; an index that names no fruit gives null.
    return fruit ? pictures[state::FruitIndex(*fruit) - 1] : nullptr;
}

void NotificationManager::Notify(int fruitIndex) {
    if (notificationPanel && notificationPanel->activeSelf()) {
        // A newer fruit replaces the one on show.
        notificationPanel->SetActive(false);
        if (showingNow) showingNow->SetActive(false);
        // The panel is inactive by now, so this second call skips the branch and the recursion
        // ends there.
        Notify(fruitIndex);
        return;
    }
    if (eng::GameObject* picture = Picture(fruitIndex)) {
        showingNow = picture;
        showingNow->SetActive(true);
        if (notificationPanel) notificationPanel->SetActive(true);
        Invoke("ClosePanel", 3.0f);
    }
    if (engine().activeSceneIndex() == state::ToInt(state::SceneIndex::City)) {
        _audioManagerCity = FindObjectOfType<AudioManagerCity>();
        if (_audioManagerCity) _audioManagerCity->PlayNotify();
        // The warning usually waits hidden, so look at hidden objects too.
        if (eng::GameObject* warning = FindWithTagIncludingHidden("cityWarning")) warning->SetActive(true);
    } else if (_audioManager) {
        _audioManager->PlaySound("notification");
    }
}

void NotificationManager::ClosePanel() {
    if (showingNow) showingNow->SetActive(false);
    if (notificationPanel) notificationPanel->SetActive(false);
}
