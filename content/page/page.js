// The page that hosts the game under --device web. It supplies what the game's scripts touch, and one stand-in for each
// social network, which answers from the game's own server. `host` is the script engine's way out.
var window = this;
var console = { log: host.log };
var alert = host.log;
var $ = { toJSON: JSON.stringify };
var u = { getOstrel: function () { return { SendMessage: host.send }; } };
var document = { elements: {}, getElementById: function (id) {
    return this.elements[id] || (this.elements[id] = { style: {} });
} };
window.open = host.open;

var page = (function () {
    var PLAYER = '1';
    var FRIENDS_A_PAGE = 2;
    var site = '';
    var waiting = [];

    function request(path, body, done) {
        host.request(waiting.push(done) - 1, path, body ? JSON.stringify(body) : '');
    }

    function answer(number, error, text) {
        var done = waiting[number];
        delete waiting[number];
        done(error ? { message: text || error } : null, error ? null : JSON.parse(text));
    }

    // Calls done(error, result) with what `pick` makes of the server's people.
    function withPeople(done, pick) {
        request('/social/people.json', null, function (error, people) { done(error, people && pick(people)); });
    }

    function among(people, ids) { return people.filter(function (person) { return ids.indexOf(person.id) >= 0; }); }
    function friends(people) { return people.filter(function (person) { return person.id !== PLAYER; }); }
    function idOf(person) { return person.id; }
    function plays(person) { return person.plays; }

    // A person as a network tells of one: it has its own names for the id and the pictures.
    function described(idKey, pictureKeys) {
        return function (person) {
            var record = { first_name: person.first, last_name: person.last };
            record[idKey] = person.id;
            pictureKeys.forEach(function (key) { record[key] = site + 'social/people/' + person.id + '/picture'; });
            return record;
        };
    }

    function post(network, attachments, text, done) {
        request('/social/post', { network: network, attachments: attachments || '', text: text || '' }, done);
    }

    function dispatch(methods, name, parameters, done) {
        if (methods.hasOwnProperty(name)) methods[name](parameters, done); else done({ message: 'Unknown method' });
    }

    function loadVk() {
        var user = described('uid', ['photo_50', 'photo_100']);
        var methods = {
            'users.get': function (p, done) { withPeople(done, function (all) { return among(all, p.uids.split(',')).map(user); }); },
            'photos.getWallUploadServer': function (p, done) { done(null, { upload_url: site + 'social/upload?form=vk' }); },
            'photos.saveWallPhoto': function (p, done) { p.photo ? done(null, [{ id: 'photo' + p.photo }]) : done({ message: 'No photo' }); },
            'wall.post': function (p, done) { post('vk', p.attachments, p.message, done); }
        };
        window.VK = {
            init: function (ready) { ready(); },
            addCallback: function (name) { host.log('listening for ' + name); },
            callMethod: function (name, value) { host.log(name + ' ' + value); },
            api: function (name, parameters, done) {
                dispatch(methods, name, parameters, function (error, result) { done(error ? { error: error } : { response: result }); });
            }
        };
        return 'viewer_id=' + PLAYER;
    }

    function loadOdk() {
        var user = described('uid', ['pic_1', 'pic_2']);
        var methods = {
            'users.getInfo': function (p, done) { withPeople(done, function (all) { return among(all, p.uids.split(',')).map(user); }); },
            'friends.get': function (p, done) { withPeople(done, function (all) { return friends(all).map(idOf); }); },
            'friends.getAppUsers': function (p, done) { withPeople(done, function (all) { return { uids: friends(all).filter(plays).map(idOf) }; }); },
            'photosV2.getUploadUrl': function (p, done) { done(null, { upload_url: site + 'social/upload?form=odk&photo=1', photo_ids: ['1'] }); },
            'photosV2.commit': function (p, done) {
                post('odk', p.token, p.comment, function (error) { done(error, { photos: [{ status: 'SUCCESS' }] }); });
            }
        };
        window.FAPI = {
            Util: { getRequestParameters: function () { return { api_server: site, apiconnection: PLAYER }; } },
            init: function (server, connection, ready) { ready(); },
            Client: { call: function (parameters, done) {
                dispatch(methods, parameters.method, parameters, function (error, result) { done(error ? 'error' : 'ok', result, error); });
            } }
        };
        return 'logged_user_id=' + PLAYER;
    }

    function loadMm() {
        var user = described('uid', ['pic_50', 'pic_128']);
        function call(pick) {
            return function (done, argument) {
                withPeople(function (error, result) { done(error ? { error: error } : result); }, function (all) { return pick(all, argument); });
            };
        }
        window.mailru = {
            loader: { require: function (name, ready) { ready(); } },
            events: { listen: function (name) { host.log('listening for ' + name); } },
            app: {
                init: function () {},
                events: { friendsInvitation: 'friendsInvitation' },
                users: { requireInstallation: function (permissions) { host.log('installation asked with ' + permissions); } }
            },
            common: {
                events: { permissionsChange: 'permissionsChange' },
                users: { getInfo: call(function (all, ids) { return among(all, ids).map(user); }) },
                friends: {
                    getExtended: call(function (all) { return friends(all).map(user); }),
                    getAppUsers: call(function (all) { return friends(all).filter(plays).map(idOf); })
                }
            }
        };
        return 'vid=' + PLAYER + '&is_app_user=1&ext_perm=photos%2Cstream';
    }

    function loadFb() {
        function user(person) {
            var record = described('id', [])(person);
            record.installed = person.plays;
            return record;
        }
        // The cursor of the next page is the last name on this one, whatever letters it has.
        function friendsAfter(all, lastName) {
            var first = friends(all).map(function (person) { return person.last; }).indexOf(lastName) + 1;
            var shown = friends(all).slice(first, first + FRIENDS_A_PAGE);
            var isLast = first + shown.length === friends(all).length;
            return { data: shown.map(user), paging: isLast ? {} : { next: '/me/friends?after=' + shown[shown.length - 1].last } };
        }
        function read(all, path, parameters) {
            if (path === '/me') return user(among(all, [PLAYER])[0]);
            if (path.indexOf('/me/friends') === 0) return friendsAfter(all, path.split('?after=')[1]);
            var byId = {};
            among(all, parameters.ids.split(',')).forEach(function (person) { byId[person.id] = user(person); });
            return byId;
        }
        function logIn(done) { done({ status: 'connected', authResponse: { userID: PLAYER, accessToken: 'token-' + Math.random() } }); }
        window.FB = { init: function () {}, getLoginStatus: logIn, login: logIn, api: function (path, parameters) {
            var done = arguments[arguments.length - 1];
            withPeople(function (error, result) { done(error ? { error: error } : result); }, function (all) { return read(all, path, parameters); });
        } };
        return '';
    }

    function load(siteRoot, network) {
        var loader = { vk: loadVk, odk: loadOdk, mm: loadMm, fb: loadFb }[network];
        site = siteRoot;
        window.location = site + 'play?' + (loader ? loader() : '');
    }

    return { load: load, answer: answer };
})();
