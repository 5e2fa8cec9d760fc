#pragma once
// The sections of the interface build, one per panel group; each fills the
// service references and the controls of BuiltInterface it owns.
#include "core/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"
#include "ui/Fwd.h"
#include "ui/InterfaceBuild.h"

namespace game {

namespace ui {

struct BuildContext {
  rt::Runtime& runtime;
  const SceneTuning& tuning;
  uikit::Canvas& canvas;
  uikit::RectTransform& root;  // the canvas's own element
  UIController& controller;
  TutorialController& tutorial;
  BuiltInterface& out;
  std::shared_ptr<const UnitCatalog> units;
  // Set by the lobby, read by later sections (the card flies to it).
  uikit::RectTransform* collectionButtonRect = nullptr;
  // Set by the lobby; the merge hand adds its line to it.
  TutorialCaption* tutorialCaption = nullptr;
};

void BuildLobby(BuildContext& c);        // InterfaceLobby.cpp
void BuildHud(BuildContext& c);          // InterfaceLobby.cpp: the balance, always shown
void BuildInGame(BuildContext& c);       // InterfaceBattle.cpp
void BuildResult(BuildContext& c);       // InterfaceBattle.cpp
void BuildSettings(BuildContext& c);     // InterfacePanels.cpp
void BuildGameModes(BuildContext& c);    // InterfacePanels.cpp
void BuildDebug(BuildContext& c);        // InterfacePanels.cpp
void BuildCollection(BuildContext& c);   // InterfaceCollection.cpp
void BuildCardInfo(BuildContext& c);     // InterfaceCollection.cpp
void BuildMergeHand(BuildContext& c);    // InterfaceLobby.cpp
void BuildSaveNotice(BuildContext& c);   // SaveNotice.cpp: over everything

}  // namespace ui
}  // namespace game
