/* Schema version. The program reads max(VER) at start-up and compares it with
   the version it was built for. */
create table DBVER (
  VER integer not null
);

insert into DBVER (VER) values (66);

commit;
