// Before the game starts: its data folder is IndexedDB's copy of the last visit.
Module.skyraidStorage = {copying: false, again: false, copies: 0};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('skyraid-storage');
  FS.syncfs(true, function (error) {
    if (error) err('The browser keeps no save for this page: ' + error);
    removeRunDependency('skyraid-storage');
  });
});
