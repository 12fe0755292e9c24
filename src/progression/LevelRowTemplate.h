#pragma once
// The template of one row of the level map (kLevelRowTemplate): six level buttons on the path,
// each with its number, stars, highlight and locked message.
namespace Quorrel::LevelRowTemplate {

void Register();

}  // namespace Quorrel::LevelRowTemplate
