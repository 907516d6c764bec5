// The title screen over the court between matches: the banner with its ball, the setup panel
// (its captions, steps and limits as the game's model gives them, its choices told to the game at
// every change, set by the game when settings are loaded), the statistics of the last match, and
// the music warning and notices above the banner.
import { showCaption } from './captions.js';

const element = (id) => document.getElementById(id);
const bannerWidth = 620;
const bannerHeight = 148;

export class TitleScreen {
  // `model` is the game's (korvane_model); `setPanel(scoreGame, scoreLimit, loopLimit, step)`
  // tells the game the panel's choices; `command(name)` runs a button's command.
  constructor({ model, setPanel, command }) {
    this.screen = element('title-screen');
    this.setPanel = setPanel;
    // Drawn 40 times a second: a low-latency canvas goes to the screen without the compositor
    // copying its pixels each time, as the court's does.
    this.banner = element('banner').getContext('2d', { alpha: false, desynchronized: true });
    this.buildPanel(model.panel, model.texts);
    for (const button of this.screen.querySelectorAll('[data-command]')) {
      const name = button.dataset.command;
      showCaption(button, model.commands[name].caption);
      button.addEventListener('click', () => command(name));
    }
    for (const [bar, label] of [['score-limit', 'score-limit-label'], ['loop-limit', 'loop-limit-label']]) {
      element(bar).addEventListener('input', () => { element(label).value = element(bar).value; });
    }
    this.screen.addEventListener('input', () => this.tellChoices());
    this.screen.addEventListener('change', () => this.tellChoices());
  }

  // The scoring steps, one option button each, and the limits' ranges; the defaults chosen.
  buildPanel(panel, texts) {
    const scoring = element('scoring');
    for (const { value, caption } of panel.steps) {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = 'scoring';
      input.value = String(value);
      const text = document.createElement('span');
      label.append(input, text);
      scoring.append(label);
      showCaption(text, caption, { control: input });
    }
    for (const bar of this.screen.querySelectorAll('[data-limit]')) {
      const { min, max } = panel.limits[bar.dataset.limit];
      bar.min = String(min);
      bar.max = String(max);
      bar.setAttribute('aria-label', texts[bar.dataset.limit]);
    }
    this.showChoices({
      scoreGame: panel.scoreGame,
      scoreLimit: panel.limits.scoreLimit.value,
      loopLimit: panel.limits.loopLimit.value,
      progressiveStep: panel.step,
    });
  }

  get shown() { return !this.screen.hidden; }

  show(shown) {
    this.screen.hidden = !shown;
    if (shown) element('play').focus();
  }

  choices() {
    const step = this.screen.querySelector('input[name="scoring"]:checked');
    return {
      scoreGame: element('score-game').checked,
      scoreLimit: Number(element('score-limit').value),
      loopLimit: Number(element('loop-limit').value),
      progressiveStep: Number(step?.value ?? 0),
    };
  }

  tellChoices() {
    const { scoreGame, scoreLimit, loopLimit, progressiveStep } = this.choices();
    this.setPanel(scoreGame ? 1 : 0, scoreLimit, loopLimit, progressiveStep);
  }

  showChoices({ scoreGame, scoreLimit, loopLimit, progressiveStep }) {
    element(scoreGame ? 'score-game' : 'loop-game').checked = true;
    element('score-limit').value = String(scoreLimit);
    element('loop-limit').value = String(loopLimit);
    element('score-limit-label').value = String(scoreLimit);
    element('loop-limit-label').value = String(loopLimit);
    const step = this.screen.querySelector(`input[name="scoring"][value="${progressiveStep}"]`);
    if (step !== null) step.checked = true;
  }

  // The last match's statistics, uncovered for good.
  showStatistics({ playerScore, cpuScore, winner, timeSpent, personalBest }) {
    element('player-score').textContent = playerScore;
    element('cpu-score').textContent = cpuScore;
    element('winner').textContent = winner;
    element('time-spent').textContent = timeSpent;
    element('personal-best').hidden = !personalBest;
    element('statistics-cover').hidden = true;
  }

  // Who played the far paddle, over its score: "Computer", or "Player 2" after a match of two.
  showFarSideName(name) {
    element('cpu-box').querySelector('dt').textContent = `${name}:`;
  }

  // The banner's pixels (RGBA) when they changed: only those in the box [left, top, right,
  // bottom] (right and bottom excluded) are new.
  drawBanner(rgba, [left, top, right, bottom] = [0, 0, bannerWidth, bannerHeight]) {
    this.banner.putImageData(new ImageData(rgba, bannerWidth, bannerHeight), 0, 0,
                             left, top, right - left, bottom - top);
  }

  // Access keys of the panel (Alt+letter): true when one was used.
  pressAccessKey(key) {
    if (!this.shown) return false;
    const control = [...this.screen.querySelectorAll('[data-access-key]')]
      .find((candidate) => candidate.dataset.accessKey === key);
    if (control === undefined) return false;
    control.focus();
    control.click();
    return true;
  }
}
