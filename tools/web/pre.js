// Runs inside grumok.js before main: mounts the folder of the saved files,
// which IndexedDB keeps over a reload, and fetches the data the page lists
// in manifest.txt (the archives, the replays of the attract mode) into the
// working directory, where the game looks for them.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/saved');
  FS.mount(IDBFS, {}, '/saved');
  addRunDependency('saved files');
  FS.syncfs(true, function(e) {
    if (e)
      err('saved files could not be read: ' + e);
    removeRunDependency('saved files');
  });

  addRunDependency('data');
  var failed = function(what) {
    err('could not fetch ' + what);
    if (Module['onDataFailed'])
      Module['onDataFailed'](what);
  };
  fetch('manifest.txt').then(function(r) {
    if (!r.ok)
      throw 'manifest.txt';
    return r.text();
  }).then(function(text) {
    var names = text.split('\n').filter(function(n) { return n.length > 0; });
    return Promise.all(names.map(function(name) {
      return fetch(name).then(function(r) {
        if (!r.ok)
          throw name;
        return r.arrayBuffer();
      }).then(function(bytes) {
        var folder = name.lastIndexOf('/') > 0 ? name.substring(0, name.lastIndexOf('/')) : '';
        if (folder && !FS.analyzePath('/' + folder).exists)
          FS.mkdirTree('/' + folder);
        FS.writeFile('/' + name, new Uint8Array(bytes));
      });
    }));
  }).then(function() {
    removeRunDependency('data');
  }, failed);

  // Extra input files the page was given (an input script, say).
  var extra = Module['grumokFiles'] || {};
  Object.keys(extra).forEach(function(path) { FS.writeFile(path, extra[path]); });
});
