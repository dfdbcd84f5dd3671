/*
 * Loads a base with Game as the target; Game.QuestDir must be set beforehand.
 */
#include "game/QuestionBase.h"

#include "game/GameState.h"

void LoadQuests(const QString& FileName, BaseReadObserver* observer) {
    loadBase(FileName, Game.QuestDir, Game, observer);
}
