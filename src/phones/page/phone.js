// The phone's page: joins a team over the program's WebSocket, shows the open question and sends
// the team's answer. Written for old phone browsers (Android 7): ES5 only.
(function () {
  'use strict';

  // The board's team colours, team 1 first, for the cells each team holds.
  var TEAM_COLORS = ['#ff0000', '#0000ff', '#800080', '#008000'];
  var FIRST_DELAY = 1000;
  var LAST_DELAY = 5000;
  var NOTICE_TIME = 3000;
  var SAVED = 'zorvandel.join';

  var hello = null;
  var socket = null;
  var delay = FIRST_DELAY;
  var stopped = false;
  var joined = false;
  var noticeTimer = null;
  var question = null;
  var chosen = 0;
  var chosenBefore = 0;
  var accepted = false;
  var result = null;
  // What the question's area shows now, so that a new state for the same question keeps its
  // scroll.
  var shownText = null;
  var shownPicture = null;

  function element(id) { return document.getElementById(id); }

  function show(id, visible) { element(id).hidden = !visible; }

  function save(message) {
    try {
      if (message) {
        sessionStorage.setItem(SAVED, JSON.stringify(message));
      } else {
        sessionStorage.removeItem(SAVED);
      }
    } catch (e) {
      // Without storage a reload asks for the code again.
    }
  }

  function saved() {
    try {
      var message = JSON.parse(sessionStorage.getItem(SAVED));
      if (message && (typeof message.join === 'string' || typeof message.code === 'string')) {
        return message;
      }
    } catch (e) {
      // A damaged entry is as good as none.
    }
    return null;
  }

  function fromPath() {
    var match = /^\/t\/([A-Za-z0-9_-]{1,64})$/.exec(location.pathname);
    return match ? { join: match[1] } : null;
  }

  function notice(text) {
    var bar = element('notice');
    bar.textContent = text;
    bar.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { bar.hidden = true; }, NOTICE_TIME);
  }

  function moves(n) {
    var tens = n % 100;
    var ones = n % 10;
    if (ones === 1 && tens !== 11) {
      return 'ход';
    }
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
      return 'хода';
    }
    return 'ходов';
  }

  function showQuestion() {
    var text = element('question');
    var buttons = element('answers').getElementsByTagName('button');
    // Without a connection a press would go nowhere, so the buttons wait for the rejoin.
    var open = joined && question !== null && !accepted;
    var i;
    if (question === null) {
      text.textContent = 'Ждём вопрос';
    } else {
      text.textContent = 'Вопрос ' + question.number + ' · ' + question.topic + ' · ' +
        question.cost;
    }
    showContent();
    for (i = 0; i < buttons.length; i++) {
      buttons[i].disabled = !open;
      buttons[i].className = Number(buttons[i].getAttribute('data-answer')) === chosen ? 'chosen' : '';
    }
    showResult();
  }

  // The question's text comes as HTML the program wrote itself from the question's file, every
  // character of the file escaped; its picture from the program's own server.
  function showContent() {
    var area = element('shown');
    var figure = element('figure');
    var textHtml = question && typeof question.text === 'string' ? question.text : '';
    var picture = question && /^\/q\/[A-Za-z0-9_-]+\.(png|jpg)$/.test(question.picture) ?
      question.picture : '';
    if (textHtml !== shownText) {
      element('text').innerHTML = textHtml;
      shownText = textHtml;
      area.scrollTop = 0;
    }
    if (picture !== shownPicture) {
      shownPicture = picture;
      figure.hidden = !picture;
      figure.onerror = function () { figure.hidden = true; };
      if (picture) {
        figure.src = picture;
      } else {
        figure.removeAttribute('src');
      }
    }
    area.hidden = !textHtml && !picture;
  }

  function showResult() {
    var line = element('result');
    var current = result !== null && (question === null || question.serial === result.serial);
    line.hidden = !current && !(accepted && question !== null);
    if (current) {
      line.className = result.right ? 'right' : 'wrong';
      line.textContent = result.right ? 'Верно! +' + result.moves + ' ' + moves(result.moves) : 'Неверно';
    } else {
      line.className = '';
      line.textContent = 'Ответ принят';
    }
  }

  function showCells(cells) {
    var box = element('cells');
    var i;
    var item;
    if (!cells || cells.length !== TEAM_COLORS.length) {
      return;
    }
    while (box.firstChild) {
      box.removeChild(box.firstChild);
    }
    for (i = 0; i < cells.length; i++) {
      item = document.createElement('span');
      item.style.backgroundColor = TEAM_COLORS[i];
      item.textContent = String(cells[i]);
      box.appendChild(item);
    }
    box.hidden = false;
  }

  function showJoined(message) {
    var band = element('band');
    var picture = element('picture');
    joined = true;
    delay = FIRST_DELAY;
    element('team').textContent = 'Команда ' + message.team;
    if (/^#[0-9a-fA-F]{6}$/.test(message.color)) {
      band.style.backgroundColor = message.color;
      document.body.style.backgroundColor = message.color;
    }
    if (/^\/[^\/]/.test(message.picture)) {
      // A team whose picture the program could not read has none to fetch.
      picture.onerror = function () { picture.hidden = true; };
      picture.src = message.picture;
      picture.hidden = false;
    }
    show('join', false);
    show('play', true);
    showQuestion();
  }

  function showState(message) {
    var next = message.question;
    if (next && typeof next === 'object') {
      if (!question || question.serial !== next.serial) {
        result = null;
      }
      question = next;
      chosen = message.chosen || 0;
      accepted = message.accepted === true;
    } else {
      question = null;
      chosen = 0;
      accepted = false;
    }
    chosenBefore = chosen;
    showQuestion();
  }

  function showRefused(message) {
    if (!joined) {
      // The token or code did not open a team: ask for the code.
      hello = null;
      save(null);
      show('join', true);
      show('play', false);
    }
    chosen = chosenBefore;
    showQuestion();
    notice(String(message.reason || ''));
  }

  function receive(event) {
    var message;
    try {
      message = JSON.parse(event.data);
    } catch (e) {
      return;
    }
    if (!message || typeof message !== 'object') {
      return;
    }
    if (message.type === 'joined') {
      showJoined(message);
    } else if (message.type === 'state') {
      showState(message);
    } else if (message.type === 'result') {
      result = message;
      accepted = true;
      showQuestion();
      showCells(message.cells);
    } else if (message.type === 'cells') {
      showCells(message.cells);
    } else if (message.type === 'refused') {
      showRefused(message);
    } else if (message.type === 'replaced') {
      stopped = true;
      show('link', false);
      show('play', false);
      notice('Команду открыли на другом телефоне');
      clearTimeout(noticeTimer);
    }
  }

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) {
      socket.send(JSON.stringify(message));
    }
  }

  function connect() {
    var protocol = location.protocol === 'https:' ? 'wss://' : 'ws://';
    if (stopped || !hello || socket) {
      return;
    }
    socket = new WebSocket(protocol + location.host + '/socket');
    socket.onopen = function () {
      show('link', false);
      send(hello);
    };
    socket.onmessage = receive;
    socket.onclose = function () {
      socket = null;
      joined = false;
      showQuestion();
      if (stopped || !hello) {
        return;
      }
      show('link', true);
      setTimeout(connect, delay);
      delay = Math.min(delay * 2, LAST_DELAY);
    };
  }

  function answer(event) {
    var n = Number(event.target.getAttribute('data-answer'));
    if (!n || !joined || question === null || accepted) {
      return;
    }
    chosenBefore = chosen;
    chosen = n;
    showQuestion();
    send({ answer: n, question: question.serial });
  }

  function submitCode(event) {
    var code = element('code').value.replace(/\s+/g, '').toUpperCase();
    event.preventDefault();
    if (!code) {
      return;
    }
    hello = { code: code };
    save(hello);
    if (socket) {
      send(hello);
    } else {
      connect();
    }
  }

  element('answers').addEventListener('click', answer);
  element('join').addEventListener('submit', submitCode);
  window.addEventListener('online', function () {
    delay = FIRST_DELAY;
    connect();
  });

  hello = fromPath() || saved();
  if (hello) {
    save(hello);
    connect();
  } else {
    show('join', true);
  }
}());
